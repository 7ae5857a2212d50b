#pragma once

#include "engine/core/Engine.h"

namespace game {

// The engine the main loop, or a test's harness, has made current; game code
// reaches time, tweens, input, sound and the trace through it.
inline engine::Engine& Eng() {
    return engine::Engine::Current();
}

} // namespace game
