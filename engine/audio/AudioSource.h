#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// An audio output on a scene object: one clip of its own (Play: looped or
// not, at its pitch, restarted by the next Play) and any number of
// overlapping one-shots (PlayOneShot). Pause, stop and destruction act on
// both. Plays through Engine::Current().audio.
class AudioSource : public Component {
public:
    // Designer settings, read when a clip starts.
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // > 0; 2 is an octave up and twice as fast
    bool loop = false;

    // Starts `clip` from its beginning, cutting what Play started before;
    // after Pause it resumes where it stood instead (one-shots with it).
    void Play();
    // Once, overlapping whatever this output plays, at `volumeScale` of `volume`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale = 1.0f);
    void Pause();
    void Stop();
    // True while the own clip plays (not while paused, not for one-shots).
    bool IsPlaying() const;
    bool IsPaused() const;
    // Changes the volume of what plays now as well.
    void SetVolume(float value);

protected:
    void OnDestroy() override;

private:
    Audio::Voice main_;
    std::vector<Audio::Voice> shots_;
};

} // namespace engine
