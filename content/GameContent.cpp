#include "content/GameContent.h"

#include "engine/core/Engine.h"

namespace content {

void RegisterGameContent(engine::Engine& engine) {}

void Boot(engine::Engine& engine) {}

void AddFpsOverlay(engine::Engine& engine) {}

} // namespace content
