#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UILose;
}

namespace content {

// The defeat screen over a dimmed scene: the title, a pulsing continue
// button with a video mark, and the faint no-thanks button under it.
// Inactive until the hub shows it.
game::UILose& BuildLoseScreen(engine::World& world, engine::Transform& canvas);

} // namespace content
