#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIController;
} // namespace game

namespace content {

// How far above the given canvas the dialogs' own canvas sorts.
inline constexpr int DIALOG_SORT_OFFSET = 10;

// Builds the main menu (with the tap prompt and the settings button), the
// in-match pause button, the tutorial overlay, the reward pop-up and the
// prize box under `canvas`, in that drawing order; and the pause, quit,
// settings, privacy and debug dialogs on a canvas of their own that sorts
// DIALOG_SORT_OFFSET above `canvas`, so they cover every screen. Wires all
// of them into `hub`; sets hub.coinTemplate only when it is empty.
// Children added to `canvas` later draw over these screens: build the HUD's
// coin counter after them so reward coins fly onto a visible counter.
void BuildPanelScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub);

} // namespace content
