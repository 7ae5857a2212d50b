#include "engine/core/Random.h"

#include <cfenv>
#include <cmath>

namespace engine {

void Random::Seed(uint64_t seed) {
    engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Own mapping instead of std::uniform_int_distribution, whose algorithm differs
    // between standard libraries: a seed must replay the same game everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Range(float a, float b) {
    // 24 random bits over [0, 2^24 - 1] so that both ends can come up.
    const double unit = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

int RoundToInt(float value) {
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace engine
