#pragma once

namespace engine {
class SceneObject;
class Text;
class Transform;
class World;
} // namespace engine

namespace game {
class UIMain;
} // namespace game

namespace content {

// The main menu: the frutty and skin shop buttons at the right edge (they
// slide in from game::UIMain::OFFSCREEN_X). Inactive until the hub shows it.
game::UIMain& BuildMainMenu(engine::World& world, engine::Transform& canvas);

// The pulsing "TAP TO FIGHT!" prompt near the bottom of the screen; it
// takes no taps, so a tap on it reaches the scene.
engine::Text& BuildTapPrompt(engine::World& world, engine::Transform& parent);

} // namespace content
