#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Resources;
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {
class UICoinRush;
class UICoins;
class UIHealth;
} // namespace game

namespace content {

// One fighter's health bar hanging from the top of the screen.
struct HealthBarDef {
    std::string name = "UIPlayerHealth";
    bool player = true;    // else the opponent's
    float anchorX = 0.26f; // share of the canvas width at the bar's centre
    // Canvas units from the top to the bar's top edge: low enough that the
    // name line rests clear of the corner buttons and, as it slides in from
    // 160 units higher, never passes under the coin counter.
    float defaultY = -310;
    glm::vec4 fillColor{0.40f, 0.88f, 0.30f, 1.0f};
};
inline const HealthBarDef PLAYER_HEALTH_BAR{};
inline const HealthBarDef BOT_HEALTH_BAR{
    .name = "UIBotHealth", .player = false, .anchorX = 0.74f, .fillColor = {1.0f, 0.33f, 0.30f, 1.0f}};

// Inactive until the hub shows it; the opponent's bar empties towards the screen's edge.
game::UIHealth& BuildHealthBar(engine::World& world, engine::Transform& canvas, const HealthBarDef& def);

// The coin counter in the top right corner.
game::UICoins& BuildCoinCounter(engine::World& world, engine::Transform& canvas);

// The coin burst's layer, a direct child of `canvas`; the hub's flying coins
// go under `canvas` too, after everything built before them, so build this
// last to have the coins fly over every screen.
game::UICoinRush& BuildCoinRush(engine::World& world, engine::Transform& canvas);

// The template of one flying coin image ("Prefabs/UI/FlyingCoin"),
// registered on first use; it lives as long as the resources.
engine::SceneObject* FlyingCoinTemplate(engine::Resources& resources);

} // namespace content
