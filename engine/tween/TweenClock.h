#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The rules by which a tween's clock starts, counts loops and ends, in one
// place: the general player and the batched paths both use them, so that a
// batched object lands on the very frame a tween of the same length would.
struct TweenClock {
    // Moments closer than this (seconds) count as reached.
    static constexpr double EPSILON = 1e-6;

    // Whether a tween delayed `delay` seconds has started at `position`.
    static bool Started(double position, double delay) { return position >= delay - EPSILON; }
    // Whether the moment `at` of a timeline has come at `position` on it.
    static bool Reached(double at, double position) { return at <= position + EPSILON; }
    // The whole loops of `length` seconds passed after `elapsed` seconds.
    static double LoopsIn(double elapsed, double length) { return std::floor((elapsed + EPSILON) / length); }
    // Whether a tween `length` seconds long has ended at `elapsed`.
    static bool Ended(double elapsed, double length) {
        return length <= 0.0 || LoopsIn(elapsed, length) >= 1.0;
    }
    // The least elapsed time at which Ended holds (the test is monotonic), so
    // that a loop over many objects compares instead of dividing.
    static double EndOf(double length) {
        if (length <= 0.0) {
            return -std::numeric_limits<double>::infinity();
        }
        double elapsed = length - EPSILON;
        while (Ended(elapsed, length)) {
            elapsed = std::nextafter(elapsed, -std::numeric_limits<double>::infinity());
        }
        while (!Ended(elapsed, length)) {
            elapsed = std::nextafter(elapsed, std::numeric_limits<double>::infinity());
        }
        return elapsed;
    }
    // The fraction of one loop `length` seconds long played after `inLoop`.
    static double Fraction(double inLoop, double length) {
        return length > 0.0 ? std::clamp(inLoop / length, 0.0, 1.0) : 1.0;
    }
};

} // namespace engine
