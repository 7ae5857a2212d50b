#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A sound as plain PCM: mono samples in [-1, 1] at a sample rate. Either
// given ready or made by a generator on first use, so that registering many
// synthesised clips at start-up costs nothing until one is played.
// Shared (std::shared_ptr) between the resources and the outputs that play it.
class AudioClip {
public:
    using Generator = std::function<std::vector<float>(int sampleRate)>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(std::string name, int sampleRate, Generator generate);

    // The asset name the game plays it by ("coin"), not its resource path.
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    // Runs the generator the first time.
    const std::vector<float>& Samples() const;
    float Length() const; // seconds

private:
    std::string name_;
    int sampleRate_;
    mutable Generator generate_;
    mutable std::vector<float> samples_;
};

} // namespace engine
