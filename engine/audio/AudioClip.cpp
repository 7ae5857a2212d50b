/*
 * Holds a clip's samples, given ready or generated when Samples or Length first needs them.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    FRUTTY_ASSERT(sampleRate > 0, "a clip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, int sampleRate, Generator generate)
    : name_(std::move(name)), sampleRate_(sampleRate), generate_(std::move(generate)) {
    FRUTTY_ASSERT(sampleRate > 0, "a clip needs a positive sample rate");
}

const std::vector<float>& AudioClip::Samples() const {
    if (generate_) {
        samples_ = generate_(sampleRate_);
        // Marks the work as done, so later calls return the same samples, and releases whatever
        // the generator captured.
        generate_ = nullptr;
    }
    return samples_;
}

float AudioClip::Length() const {
    // 22050 samples at 44100 per second give 0.5.
    return static_cast<float>(Samples().size()) / static_cast<float>(sampleRate_);
}

} // namespace engine
