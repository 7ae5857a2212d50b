/*
 * Advances an engine by whole frames of a fixed length. Timed runs and timeouts share one
 * conversion from seconds to frames, so they depend on game time and not on the wall clock.
 */
#include "tests/support/FrameSteps.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace testing_support {

namespace {

// Rounds to nearest, so 0.1 s at 1/60 gives 6 frames even if the float quotient falls slightly
// below 6.
int FramesIn(double seconds, float frame) {
    return static_cast<int>(std::lround(seconds / frame));
}

} // namespace

void Step(engine::Engine& engine, int frames, float frame) {
    for (int i = 0; i < frames; ++i) {
        engine.Frame(frame);
    }
}

void RunFor(engine::Engine& engine, double seconds, float frame) {
    Step(engine, FramesIn(seconds, frame), frame);
}

bool RunUntil(engine::Engine& engine, const std::function<bool()>& predicate, double timeoutSeconds,
              float frame) {
    const int limit = FramesIn(timeoutSeconds, frame);
    for (int i = 0; i < limit; ++i) {
        if (predicate()) {
            return true;
        }
        engine.Frame(frame);
    }
    return predicate();
}

} // namespace testing_support
