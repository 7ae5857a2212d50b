#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AlMixer;
class AudioClip;
class WavWriter;

// The engine's sound service: voices that play clips, mixed by OpenAL Soft.
// Game code plays through AudioSource components; this is what they share.
//
// Where the mix goes is chosen once (Open): the system's sound device
// (windowed play), a loopback device rendered in step with the frames
// (headless: a run's sound is then the same on every machine), or nowhere.
// When a device cannot be opened the service logs one line and stays muted;
// every call remains valid and does nothing audible.
class Audio {
public:
    enum class Output { SPEAKERS, LOOPBACK, NONE };
    enum class VoiceState { STOPPED, PLAYING, PAUSED };

    // A playing clip. Reads as stopped once its voice was reused.
    struct Voice {
        int index = -1;
        uint32_t generation = 0;
    };

    static constexpr int MAX_VOICES = 64;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Replaces whatever was open. Returns false (one log line, muted) when
    // the device cannot be opened.
    bool Open(Output output);
    // True while the speakers or the loopback device mix the voices; false
    // when muted (a recording alone does not count).
    bool Mixing() const { return mixing_; }

    // Writes everything played from now on, mixed, to a 16-bit stereo WAV
    // (44.1 kHz) whose sample 0 is game time 0. With speakers, a loopback
    // device beside them mixes the same voices for the file. False when the
    // file cannot be written.
    bool Record(const std::string& path);
    // Finishes the WAV file (also done on destruction); false when any of it
    // could not be written.
    bool StopRecording();

    // Mixes loopback devices up to `seconds` of unscaled game time; called
    // by the frame, before the frame's hooks, so that a clip started at t
    // sounds from sample t * rate on. A loopback mix nobody records is only
    // caught up when a voice is started, changed or asked about, and only
    // as far as a voice that can end is playing: what the game sees of its
    // voices is the same, at a fraction of the work.
    void RenderUntil(double seconds);

    // Everything at once, for a full-screen advert: the mix freezes where it
    // is and carries on after ResumeAll. Voices started meanwhile wait too.
    void PauseAll();
    void ResumeAll();
    bool AllPaused() const { return allPaused_; }
    // The same freeze while the window is away (no focus, minimised), apart
    // from PauseAll's: either one holds the mix.
    void SetSuspended(bool suspended);

    // 0..1 over every voice.
    void SetMasterVolume(float volume);

    // Starts a clip on a free voice; an empty voice when none is free or
    // nothing is open. `pitch` > 0 (1 = as recorded), `gain` 0..1.
    Voice Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop);
    void Pause(Voice voice);
    void Resume(Voice voice);
    void Stop(Voice voice);
    void SetGain(Voice voice, float gain);
    VoiceState State(Voice voice) const;

    // How many voices play or wait paused (for tests and benchmarks).
    int ActiveVoices() const;

private:
    struct Slot {
        uint32_t generation = 0;
        bool used = false;
        bool loop = false;
        std::vector<unsigned> sources; // one per mixer
    };

    void Close();
    // Mixes the loopback device up to renderedFrames_ (see RenderUntil).
    void CatchUp() const;
    bool EndingVoicePlays() const;
    const Slot* Find(Voice voice) const;
    bool SlotBusy(const Slot& slot) const;
    int FreeSlot();
    void Warn(const std::string& line);

    std::vector<std::unique_ptr<AlMixer>> mixers_; // the first is heard; a second only records
    std::vector<Slot> slots_;
    std::unique_ptr<WavWriter> recording_;
    AlMixer* recorder_ = nullptr; // the loopback mixer whose mix goes to the file
    long renderedFrames_ = 0;     // of game time, in frames of the mix
    // Frames the loopback device has mixed: behind renderedFrames_ while
    // nobody records and nobody asks.
    mutable long mixedFrames_ = 0;
    uint32_t lastGeneration_ = 0; // never reset, so a voice kept across Open stays stale
    bool mixing_ = false;
    bool allPaused_ = false;
    bool suspended_ = false;
    bool warnedFull_ = false;
    float masterVolume_ = 1.0f;
};

} // namespace engine
