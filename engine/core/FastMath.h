#pragma once

#include <cmath>

namespace engine {

// Sine and cosine of `x` radians at once, inline and without a library call,
// for per-item loops that turn many things each frame. Within 2e-7 of the
// exact values for |x| up to a hundred turns: the angle is reduced to within
// an eighth of a turn of the nearest multiple of pi/2, where two short
// polynomials hold.
inline void SinCos(float x, float& sine, float& cosine) {
    constexpr float TWO_OVER_PI = 0.63661977f;
    // pi/2 in three parts short enough that their multiples are exact, so
    // that the reduction keeps the digits of x.
    constexpr float HALF_PI_1 = 1.5703125f;
    constexpr float HALF_PI_2 = 4.837512969970703125e-4f;
    constexpr float HALF_PI_3 = 7.54978995489188216e-8f;
    const float quarter = std::nearbyint(x * TWO_OVER_PI);
    const float r = ((x - quarter * HALF_PI_1) - quarter * HALF_PI_2) - quarter * HALF_PI_3;
    const float r2 = r * r;
    const float s = r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
    const float c =
        1.0f + r2 * (-0.5f + r2 * (4.166664568e-2f + r2 * (-1.388731625e-3f + r2 * 2.443315711e-5f)));
    // Which quarter turn: the two's complement keeps this right below zero.
    const int turn = static_cast<int>(quarter) & 3;
    sine = turn == 0 ? s : turn == 1 ? c : turn == 2 ? -s : -c;
    cosine = turn == 0 ? c : turn == 1 ? -s : turn == 2 ? -c : s;
}

} // namespace engine
