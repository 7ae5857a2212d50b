#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace game {

// Plays every sound of the game by clip name on three outputs: one-shot
// effects, the one looping sound, and effects at a chosen pitch. Keeps the
// player's sound and music switches in the store. One per program run: the
// first copy survives scene loads, later copies destroy their own object.
//
// Callers reach it through `instance` and do nothing when it is absent
// (scenes built without a sound player, such as unit-test fixtures).
//
// Every clip it starts is traced as {"event":"sound","clip","output","pitch"}
// (output "default", "loop" or "pitch"), every stop as
// {"event":"sound_stop","output"}.
class SoundSingleton : public engine::Component {
public:
    static engine::Ref<SoundSingleton> instance;

    // The resource folders the clip table is loaded from, in this order.
    static constexpr const char* SOUNDS_FOLDER = "Sounds";
    static constexpr const char* MUSIC_FOLDER = "Music";

    // Designer settings: the three outputs (loopingAudio set to loop).
    engine::Ref<engine::AudioSource> defaultAudio;
    engine::Ref<engine::AudioSource> loopingAudio;
    engine::Ref<engine::AudioSource> pitchAudio;
    // Working list while the clip table is built.
    std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
    // True after music was started; false after a looping effect started or the loop stopped.
    bool musicPlaying = false;
    // The clip table, searched by clip name; the first of a name wins.
    std::vector<std::shared_ptr<const engine::AudioClip>> audioSources;

    // The switches; an absent key reads as on, anything but 1 as off.
    bool SoundEnabled() const;
    bool MusicEnabled() const;
    bool CanPlaySound() const { return SoundEnabled(); }
    bool CanPlayMusic() const { return MusicEnabled(); }
    // Stores 1 or 0. What already plays goes on.
    void SetSoundEnabled(bool state);
    void SetMusicEnabled(bool state);

    // Fills the clip table from "Sounds" then "Music", unless it holds clips already.
    void UpdateSounds();
    std::shared_ptr<const engine::AudioClip> GetAudioClipByName(const std::string& filename) const;

    // Once on the one-shot output, overlapping what it plays.
    void PlaySound(const std::string& filename);
    // Once on `source` (defaultAudio when null), overlapping; a given
    // `audioClip` stands for its name and replaces `filename`.
    void PlaySound(const std::string& filename, engine::AudioSource* source,
                   const std::shared_ptr<const engine::AudioClip>& audioClip);
    // On the pitch output; a new start cuts the previous pitched sound.
    void PlayWithPitch(const std::string& filename, float pitch);
    // The one looping sound (the running steps).
    void PlayLoop(const std::string& filename);
    void StopLooping();
    // Music, if the music switch is on: looped on the looping output, or once on the one-shot output.
    void PlayMusic(const std::string& filename, bool loop);
    // Stops the one-shot output (music played once, and effects with it).
    void StopMusic();
    // true pauses the looping output, false plays it on.
    void Pause(bool pause);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool IsLive() const { return instance.Get() == this; }
    const char* OutputName(const engine::AudioSource& source) const;
    void TraceStart(const engine::AudioClip& clip, const engine::AudioSource& source) const;
    void TraceStop(const engine::AudioSource& source) const;
};

} // namespace game
