#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledDelta) {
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
    int steps = 0;
    while (fixedAccumulator_ + epsilon >= FIXED_DELTA) {
        fixedAccumulator_ -= FIXED_DELTA;
        ++steps;
    }
    // After a long stall, do not try to catch up more than a quarter second at once.
    constexpr int maxSteps = 12;
    if (steps > maxSteps) {
        steps = maxSteps;
    }
    return steps;
}

} // namespace engine
