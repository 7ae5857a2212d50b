#pragma once

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

// A burst of interface confetti (UiConfettiBurst) that the reward pop-up and
// the prize box copy at scale 400 and 700: "Prefabs/UI/PopupConfetti",
// registered with the engine's resources on first use and shared by every
// later scene.
engine::SceneObject* PopupConfettiTemplate();

} // namespace content
