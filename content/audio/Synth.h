#pragma once

#include <cstdint>
#include <vector>

namespace content {

// A small sound-design kit: a mono buffer that tones, grains and filtered
// noise are mixed into at given times, then finished into a clip that never
// clips or clicks. Deterministic: the noise comes from the seed.
class Synth {
public:
    enum class Wave { SINE, TRIANGLE, SOFT_SQUARE };
    // How a sound's level runs over its length.
    enum class Shape {
        HIT,  // attack, then an exponential decay (`decay` is the time constant)
        SWELL // rises to its peak at `peakAt` of the length, then falls away
    };

    // A tone gliding from `freq` to `freqEnd` (exponentially) over `glide`
    // seconds (the whole length when 0).
    struct Tone {
        float start = 0.0f;   // seconds into the buffer
        float length = 0.2f;  // seconds
        float freq = 440.0f;  // Hz
        float freqEnd = 0.0f; // 0: no glide
        float glide = 0.0f;
        float gain = 1.0f;
        Wave wave = Wave::SINE;
        Shape shape = Shape::HIT;
        float attack = 0.003f;     // seconds, HIT only
        float decay = 0.1f;        // seconds, HIT only
        float peakAt = 0.5f;       // 0..1, SWELL only
        float vibratoRate = 0.0f;  // Hz
        float vibratoDepth = 0.0f; // fraction of the frequency
    };

    // White noise through a band-pass whose centre glides from `band` to
    // `bandEnd`; `band` 0 leaves the noise unfiltered.
    struct Noise {
        float start = 0.0f;
        float length = 0.2f;
        float gain = 1.0f;
        float band = 0.0f;    // Hz
        float bandEnd = 0.0f; // 0: no glide
        float q = 1.0f;
        Shape shape = Shape::HIT;
        float attack = 0.002f;
        float decay = 0.05f;
        float peakAt = 0.5f;
    };

    static constexpr int SAMPLE_RATE = 44100;
    // Peak level of a finished clip unless a recipe asks for less: -1 dBFS.
    static constexpr float FULL_PEAK = 0.89f;

    Synth(float seconds, uint32_t seed);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Uniform in [0, 1), from the seed.
    float Random();
    float Random(float low, float high) { return low + (high - low) * Random(); }

    // Removes any DC offset, fades both ends in a few milliseconds so the
    // clip starts and ends at rest, and scales it to `peak`.
    std::vector<float> Finish(float peak = FULL_PEAK);

private:
    float Level(Shape shape, float t, float length, float attack, float decay, float peakAt) const;
    int Begin(float start) const;

    std::vector<float> samples_;
    uint32_t state_;
};

} // namespace content
