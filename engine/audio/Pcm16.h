#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace engine {

// A sample in [-1, 1] as 16-bit PCM, rounded half away from zero as lround
// does, without its libm call, so that a loop of these vectorises. The scaled
// float is exact as a double, and so is adding a half to it there, so the
// truncation rounds exactly as lround would.
inline int16_t ToPcm16(float sample) {
    const double scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(static_cast<int32_t>(scaled + std::copysign(0.5, scaled)));
}

// `out` holds at least as many samples as `in`.
inline void ToPcm16(std::span<const float> in, int16_t* out) {
    std::transform(in.begin(), in.end(), out, [](float s) { return ToPcm16(s); });
}

} // namespace engine
