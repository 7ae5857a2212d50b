#pragma once

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

// Object templates the pop-up screens copy at run time, registered with the
// engine's resources on first use and then shared by every later scene.

// A burst of interface confetti (UiConfetti) for the pop-ups' celebrations.
inline constexpr const char* UI_CONFETTI_PATH = "UI/Confetti";
// One coin image of the hub's coin flights.
inline constexpr const char* FLYING_COIN_PATH = "UI/FlyingCoin";

engine::SceneObject* UiConfettiTemplate();
engine::SceneObject* FlyingCoinTemplate();

} // namespace content
