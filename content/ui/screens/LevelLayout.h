#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UILevel;
}

namespace content {

// The level banner: an orange ribbon in the upper third with "LEVEL <n>"
// and a tag naming the level kind. Inactive until the hub shows it.
game::UILevel& BuildLevelBanner(engine::World& world, engine::Transform& canvas);

} // namespace content
