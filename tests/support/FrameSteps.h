#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace testing_support {

// The fixed frame every test steps an engine on, and the one way to step it:
// whole frames, a time rounded to whole frames, or until something holds.
constexpr float FRAME = 1.0f / 60.0f;

void Step(engine::Engine& engine, int frames = 1, float frame = FRAME);
// round(seconds / frame) frames.
void RunFor(engine::Engine& engine, double seconds, float frame = FRAME);
// Steps until the predicate holds (checked before each frame and after the
// last); false when the timeout (game seconds) ran out.
bool RunUntil(engine::Engine& engine, const std::function<bool()>& predicate, double timeoutSeconds,
              float frame = FRAME);

} // namespace testing_support
