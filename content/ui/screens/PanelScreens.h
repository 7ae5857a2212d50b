#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIController;
} // namespace game

namespace content {

// Builds the hub's small panels, the main menu (with the tap prompt and the
// settings button), the in-match pause button, the reward pop-up and the
// prize box under `canvas`, and wires them into `hub`. Later children draw
// on top, so call it after the HUD and before anything that must cover
// these screens (the first-boot cover). Sets hub.coinTemplate when empty.
void BuildPanelScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub);

} // namespace content
