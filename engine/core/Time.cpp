#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void Time::Advance(float unscaledDelta) {
    // A step no clock can measure would poison every time after it.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::TakeFixedSteps() {
    // A small tolerance so that 0.02 s of frames at 1/60 s does not lose a step to rounding.
    constexpr double epsilon = 1e-7;
    // After a long stall, do not try to catch up more than a quarter second
    // at once: what is owed beyond that is dropped, and never counted out
    // step by step (a huge time scale would owe more steps than an int holds).
    constexpr int maxSteps = 12;
    int steps = 0;
    while (steps <= maxSteps && fixedAccumulator_ + epsilon >= FIXED_DELTA) {
        fixedAccumulator_ -= FIXED_DELTA;
        ++steps;
    }
    if (steps > maxSteps) {
        fixedAccumulator_ =
            std::isfinite(fixedAccumulator_) ? std::fmod(fixedAccumulator_, FIXED_DELTA) : 0.0;
        steps = maxSteps;
    }
    return steps;
}

} // namespace engine
