#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIController;
}

namespace content {

// Builds the HUD (health bars, coin counter, the coin flights' layer), the
// level banner and the victory and defeat screens under `canvas`, plus the
// victory confetti shows in the world, and wires them into the hub (screen
// fields, coinTemplate, uiCoinRush). Drawing order, back to front: health
// bars, banner, defeat, victory, coin counter, flying coins.
void BuildResultScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub);

} // namespace content
