/*
 * Turns play, pause and stop requests into calls on the current engine's mixer, holding only voice
 * handles: one for the own clip and a list for the one-shots. Whether the clip plays or is paused
 * is asked of the mixer each time, so no flag here can go stale when a clip runs out.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {
Audio& Mixer() {
    return Engine::Current().audio;
}
} // namespace

void AudioSource::Play() {
    Audio& audio = Mixer();
    if (IsPaused()) {
        audio.Resume(main_);
        for (Audio::Voice shot : shots_) {
            audio.Resume(shot);
        }
        return;
    }
    audio.Stop(main_);
    main_ = {};
    if (clip) {
        main_ = audio.Start(clip, volume, pitch, loop);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale) {
    Audio& audio = Mixer();
    // Voices that have ended are dropped here, so the list does not grow with each shot fired.
    std::erase_if(shots_, [&audio](Audio::Voice v) { return audio.State(v) == Audio::VoiceState::STOPPED; });
    if (shot) {
        // A volume of 0.5 with a scale of 0.5 starts at 0.25; a voice with a negative index is not
        // kept.
        if (Audio::Voice voice = audio.Start(shot, volume * volumeScale, pitch, false); voice.index >= 0) {
            shots_.push_back(voice);
        }
    }
}

void AudioSource::Pause() {
    Audio& audio = Mixer();
    audio.Pause(main_);
    for (Audio::Voice shot : shots_) {
        audio.Pause(shot);
    }
}

void AudioSource::Stop() {
    Audio& audio = Mixer();
    audio.Stop(main_);
    main_ = {};
    for (Audio::Voice shot : shots_) {
        audio.Stop(shot);
    }
    shots_.clear();
}

bool AudioSource::IsPlaying() const {
    return Mixer().State(main_) == Audio::VoiceState::PLAYING;
}

bool AudioSource::IsPaused() const {
    return Mixer().State(main_) == Audio::VoiceState::PAUSED;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    Audio& audio = Mixer();
    audio.SetGain(main_, value);
    for (Audio::Voice shot : shots_) {
        audio.SetGain(shot, value);
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
