#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIReward;
} // namespace game

namespace content {

// The reward pop-up: praise, the win ratio, the coin reward and the pulsing
// claim button on a card over a dimmer; inactive until the hub shows it.
game::UIReward& BuildRewardPopup(engine::World& world, engine::Transform& canvas);

} // namespace content
