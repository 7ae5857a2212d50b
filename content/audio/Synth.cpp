/*
 * Mixes tones and noise additively into one mono float buffer whose length is fixed at
 * construction, then turns that buffer into a finished clip. Both Add overloads walk their sound
 * sample by sample, scale it with Level and sweep pitch or filter centre with GlideAt. Whatever
 * falls outside the buffer is dropped. The random state is shared by noise and by direct calls to
 * Random, so the order of calls decides the result. Finish takes the buffer away and therefore
 * comes last.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Every sound fades out over its last stretch, so none is cut off mid-swing.
constexpr float TAIL = 0.15f;
constexpr float FADE_IN = 0.003f;
constexpr float FADE_OUT = 0.012f;

// Phase counts cycles, not radians. The triangle starts at its top: phase 0 gives 1, 0.25 gives 0
// and 0.5 gives -1, while the other two waves start at 0.
float WaveAt(Synth::Wave wave, float phase) {
    switch (wave) {
    case Synth::Wave::TRIANGLE:
        return 1.0f - 4.0f * std::fabs(phase - std::floor(phase + 0.5f));
    case Synth::Wave::SOFT_SQUARE:
        return std::tanh(3.0f * std::sin(TWO_PI * phase)) / std::tanh(3.0f);
    case Synth::Wave::SINE:
        break;
    }
    return std::sin(TWO_PI * phase);
}

// Exponential glide from `from` to `to` over `time` seconds, then holding.
float GlideAt(float from, float to, float time, float t) {
    // A target of zero means no glide, and this also keeps the division and the power below away
    // from zero.
    if (to <= 0.0f || time <= 0.0f) {
        return from;
    }
    // Equal times give equal ratios: 440 to 880 Hz over 1 s passes 622 Hz at 0.5 s, not 660.
    return from * std::pow(to / from, std::min(t / time, 1.0f));
}

// A band-pass state-variable filter whose centre may move every sample.
class BandPass {
public:
    explicit BandPass(float q) : k_(1.0f / q) {}
    float Process(float input, float centre) {
        // The tangent runs to infinity at half the sample rate, so the centre is capped at 0.45 of
        // it, 19845 Hz.
        const float g = std::tan(std::numbers::pi_v<float> * std::min(centre, Synth::SAMPLE_RATE * 0.45f) /
                                 Synth::SAMPLE_RATE);
        const float a1 = 1.0f / (1.0f + g * (g + k_));
        const float a2 = g * a1;
        const float v3 = input - ic2_;
        const float v1 = a1 * ic1_ + a2 * v3;
        const float v2 = ic2_ + a2 * ic1_ + g * a2 * v3;
        // Both integrator states carry over to the next sample, so each noise needs a filter of
        // its own, fed in time order.
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return v1 * k_; // a gain of 1 at the centre
    }

private:
    float k_;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

} // namespace

// Seed 0 becomes 1, because xorshift never leaves an all-zero state.
Synth::Synth(float seconds, uint32_t seed)
    : samples_(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f), state_(seed ? seed : 1) {
}

float Synth::Random() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result stays just below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 24);
}

int Synth::Begin(float start) const {
    return static_cast<int>(std::lround(start * SAMPLE_RATE));
}

float Synth::Level(Shape shape, float t, float length, float attack, float decay, float peakAt) const {
    float level;
    if (shape == Shape::HIT) {
        // With an attack of 0 the first branch is never taken, so nothing divides by zero.
        level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    } else {
        // Keeping the peak off both ends keeps both divisions below finite.
        const float peak = std::clamp(peakAt, 0.05f, 0.95f) * length;
        const float x = t < peak ? t / peak : 1.0f - (t - peak) / (length - peak);
        // A squared sine eases in and out: halfway up the rise, x = 0.5 gives a level of 0.5.
        level = std::sin(0.5f * std::numbers::pi_v<float> * std::clamp(x, 0.0f, 1.0f));
        level *= level;
    }
    const float tail = length * (1.0f - TAIL);
    if (t > tail) {
        level *= std::max(0.0f, 1.0f - (t - tail) / (length * TAIL));
    }
    return level;
}

void Synth::Add(const Tone& tone) {
    const int first = Begin(tone.start);
    const int count = static_cast<int>(tone.length * SAMPLE_RATE);
    const float glide = tone.glide > 0.0f ? tone.glide : tone.length;
    float phase = 0.0f;
    for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        float freq = GlideAt(tone.freq, tone.freqEnd, glide, t);
        if (tone.vibratoDepth > 0.0f) {
            freq *= 1.0f + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoRate * t);
        }
        // A negative start skips the samples before the buffer, but phase still advances, so the
        // tone enters mid-glide.
        if (first + i >= 0) {
            samples_[static_cast<size_t>(first + i)] +=
                tone.gain * Level(tone.shape, t, tone.length, tone.attack, tone.decay, tone.peakAt) *
                WaveAt(tone.wave, phase);
        }
        // Phase is summed step by step because the frequency changes; computing it as frequency
        // times t would bend the pitch. Wrapping it keeps float precision in long tones.
        phase += freq / SAMPLE_RATE;
        phase -= std::floor(phase);
    }
}

void Synth::Add(const Noise& noise) {
    const int first = Begin(noise.start);
    const int count = static_cast<int>(noise.length * SAMPLE_RATE);
    BandPass filter(noise.q);
    for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Drawn even for samples before the buffer, which also warms up the filter.
        float value = 2.0f * Random() - 1.0f;
        if (noise.band > 0.0f) {
            value = filter.Process(value, GlideAt(noise.band, noise.bandEnd, noise.length, t));
        }
        if (first + i >= 0) {
            samples_[static_cast<size_t>(first + i)] +=
                noise.gain * Level(noise.shape, t, noise.length, noise.attack, noise.decay, noise.peakAt) *
                value;
        }
    }
}

std::vector<float> Synth::Finish(float peak) {
    // The move leaves the member empty, so later Adds mix nothing and a second Finish returns an
    // empty clip.
    std::vector<float> out = std::move(samples_);
    if (out.empty()) {
        return out;
    }
    // A gentle high-pass (about 15 Hz) takes out any offset a glide or a
    // lopsided envelope left, without touching what can be heard.
    const float r = std::exp(-TWO_PI * 15.0f / SAMPLE_RATE);
    float previousIn = 0.0f;
    float previousOut = 0.0f;
    for (float& s : out) {
        const float y = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = y;
        s = y;
    }
    // Capped at half the clip each, so the two fades never overlap in a very short one. Normally
    // they take 132 and 529 samples.
    const size_t fadeIn = std::min(out.size() / 2, static_cast<size_t>(FADE_IN * SAMPLE_RATE));
    const size_t fadeOut = std::min(out.size() / 2, static_cast<size_t>(FADE_OUT * SAMPLE_RATE));
    for (size_t i = 0; i < fadeIn; ++i) {
        out[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / fadeIn);
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        out[out.size() - 1 - i] *=
            0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / fadeOut);
    }
    // Measured after the filter and the fades, since both change the peak. A silent clip skips the
    // division.
    float loudest = 0.0f;
    for (float s : out) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0.0f) {
        for (float& s : out) {
            s *= peak / loudest;
        }
    }
    return out;
}

} // namespace content
