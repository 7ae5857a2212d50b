#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace engine {

// A 16-bit PCM WAV file written as it goes: the header's sizes are patched
// every second of sound and on Close (and on destruction), so a run of any
// length streams to disk and a killed one leaves a playable file.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (nothing opened) when the file cannot be created.
    bool Open(const std::string& path, int channels, int sampleRate);
    bool IsOpen() const { return file_ != nullptr; }
    // Interleaved frames of `channels` samples each.
    void Write(std::span<const int16_t> samples);
    // `frames` frames of silence.
    void WriteSilence(long frames);
    // False when any of the file could not be written (a full disk).
    bool Close();

    // One mono clip, samples in [-1, 1], in one go.
    static bool WriteMono(const std::string& path, std::span<const float> samples, int sampleRate);

private:
    void WriteHeader();

    std::FILE* file_ = nullptr;
    int channels_ = 1;
    int sampleRate_ = 44100;
    uint32_t dataBytes_ = 0;
    uint32_t headerBytes_ = 0; // dataBytes_ as the header on disk says
};

} // namespace engine
