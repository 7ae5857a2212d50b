#pragma once

namespace engine {
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {
class UIDebug;
class UIGdprMenu;
class UIPause;
class UIQuit;
class UISettings;
class UITutorial;
} // namespace game

namespace content {

// The small panels of the screen hub, each laid out on the 1080 x 1920
// canvas under `canvas` and left inactive. Their buttons reach the hub
// through UIController::instance when pressed.

game::UIPause& BuildPausePanel(engine::World& world, engine::Transform& canvas);
game::UIQuit& BuildQuitDialog(engine::World& world, engine::Transform& canvas);
game::UISettings& BuildSettingsDialog(engine::World& world, engine::Transform& canvas);
game::UIGdprMenu& BuildPrivacyNotice(engine::World& world, engine::Transform& canvas);
game::UITutorial& BuildTutorialOverlay(engine::World& world, engine::Transform& canvas);
game::UIDebug& BuildDebugPanel(engine::World& world, engine::Transform& canvas);

// The round in-match pause button (top left), inactive until a match starts.
engine::SceneObject& BuildPauseButton(engine::World& world, engine::Transform& canvas);
// The main menu's round settings button (top left).
engine::SceneObject& BuildSettingsButton(engine::World& world, engine::Transform& canvas);

} // namespace content
