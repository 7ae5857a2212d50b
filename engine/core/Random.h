#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable source behind every draw the game makes.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform real in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

// Nearest integer, halves to the even neighbour.
int RoundToInt(float value);

} // namespace engine
