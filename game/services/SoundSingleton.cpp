#include "game/services/SoundSingleton.h"

// Placeholder bodies so that callers link while the audio engine is built;
// replaced by the real player.
namespace game {

engine::Ref<SoundSingleton> SoundSingleton::instance;

bool SoundSingleton::SoundEnabled() const {
    return true;
}
bool SoundSingleton::MusicEnabled() const {
    return true;
}
void SoundSingleton::SetSoundEnabled(bool) {
}
void SoundSingleton::SetMusicEnabled(bool) {
}
void SoundSingleton::PlaySound(const std::string&) {
}
void SoundSingleton::PlayWithPitch(const std::string&, float) {
}
void SoundSingleton::PlayLoop(const std::string&) {
}
void SoundSingleton::StopLooping() {
}
void SoundSingleton::Pause(bool) {
}

} // namespace game
