#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

// One OpenAL Soft device with its context: the clips it has uploaded as
// buffers and the sources it plays them on. Either the system's output device
// or a loopback device that mixes only when asked (Render), in step with the
// game's frames. Used by Audio only; sources are plain ids of this mixer.
class AlMixer {
public:
    enum class Kind { DEVICE, LOOPBACK };

    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2; // what a loopback device renders

    // Null, with the reason in `error`, when the device cannot be opened.
    static std::unique_ptr<AlMixer> Open(Kind kind, std::string* error);
    ~AlMixer();
    AlMixer(const AlMixer&) = delete;
    AlMixer& operator=(const AlMixer&) = delete;

    Kind GetKind() const { return kind_; }

    // A new source, or 0 when the device has none left.
    unsigned NewSource();
    // Starts `clip` from its beginning on `source` (stopping what it played).
    void Play(unsigned source, const std::shared_ptr<const AudioClip>& clip, float gain, float pitch,
              bool loop);
    void Pause(unsigned source);
    void Resume(unsigned source);
    void Stop(unsigned source);
    void SetGain(unsigned source, float gain);
    bool IsPlaying(unsigned source) const;
    bool IsPaused(unsigned source) const;

    void SetMasterGain(float gain);
    // Freezes or thaws the whole mix (a device stops mixing; a loopback
    // device is simply not rendered meanwhile).
    void PauseDevice();
    void ResumeDevice();

    // Loopback only: mixes `frames` frames of CHANNELS interleaved samples
    // into `out`, or, with a null `out`, only moves the sources on.
    void Render(int16_t* out, int frames);

private:
    struct Handles;
    AlMixer(Kind kind, std::unique_ptr<Handles> handles);
    void MakeCurrent() const;
    int State(unsigned source) const;
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);

    struct Buffer {
        std::shared_ptr<const AudioClip> clip; // keeps the key's address from being reused
        unsigned id = 0;
    };

    Kind kind_;
    std::unique_ptr<Handles> handles_;
    std::vector<unsigned> sources_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<float> mixBuffer_; // loopback only
};

} // namespace engine
