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
// The reward pop-up and the prize box: above the HUD and the shops.
inline constexpr int POPUP_SORT_OFFSET = 2;
// The coin counter and the coins flying to it: above the pop-ups that pay them.
inline constexpr int COUNTER_SORT_OFFSET = 3;

// Builds the main menu (with the tap prompt and the settings button), the
// in-match pause button and the tutorial overlay under `canvas`; the two
// shops on a canvas SHOP_SORT_OFFSET above it; the reward pop-up and the
// prize box on one POPUP_SORT_OFFSET above it, so no HUD element added to
// `canvas` later covers them; and the pause, quit, settings, privacy and
// debug dialogs on a canvas DIALOG_SORT_OFFSET above, so they cover every
// screen. Wires all of them into `hub`; sets hub.coinTemplate only when it
// is empty.
void BuildPanelScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub);

} // namespace content
