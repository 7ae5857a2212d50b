#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Reads the 16-bit PCM WAV files the game writes (--audio-out, --dump-sounds)
// and measures stretches of them.
class WavReader {
public:
    // Empty (Frames() 0) when the file is missing or not 16-bit PCM.
    explicit WavReader(const std::string& path);

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    long Frames() const;
    double Seconds() const { return sampleRate_ ? static_cast<double>(Frames()) / sampleRate_ : 0.0; }
    // Largest absolute sample (0..1) of any channel between two times in seconds.
    double Peak(double from, double to) const;
    double Peak() const { return Peak(0.0, Seconds()); }

private:
    int channels_ = 0;
    int sampleRate_ = 0;
    std::vector<int16_t> samples_;
};

} // namespace testing_support
