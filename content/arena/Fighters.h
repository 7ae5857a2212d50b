#pragma once

#include "content/characters/CharacterDef.h"

#include <string>

namespace engine {
class World;
}

namespace game {
class Bot;
class Player;
class PlayerController;
} // namespace game

namespace content {

// The player's fighter as the scene designer sets it up.
struct PlayerSetup {
    CharacterDef look{.name = "Player"};
    engine::SceneObject* cylinder = nullptr; // its pedestal
    float moveSpeed = 28.0f;                 // running force, newtons on a 1 kg body
    float maxSpeed = 5.5f;                   // metres per second
    // 1/s: the run's speed follows the runner's heading within a quarter of a
    // second, so it keeps to the line through the bends instead of sliding on.
    float runDrag = 4.0f;
    // The camera's seat while running: behind and above, looking down the road.
    glm::vec3 followTargetPosition{0, 3.0f, -4.6f};
    glm::vec3 followTargetRotation{18, 0, 0};
};

// An opponent: the duel opponent, a boss or a quest opponent.
struct BotSetup {
    CharacterDef look{.name = "Bot"};
    engine::SceneObject* cylinder = nullptr; // may be null (quest opponents)
    std::string specialName{};               // empty: the health bar draws a random name
    bool isBoss = false;
};

struct PlayerFighter {
    CharacterRig rig;
    game::Player* player = nullptr;
    game::PlayerController* body = nullptr;
};

struct BotFighter {
    CharacterRig rig;
    game::Bot* bot = nullptr;
    game::PlayerController* body = nullptr;
};

// Render layer of the player's root, which carries its running capsule.
inline constexpr int PLAYER_BODY_LAYER = 3;

// A character with the fighter body and the Player role, a rigid body and a
// (disabled) capsule for running, and the camera's follow target. The caller
// sets Player::cameraMover once the rig exists.
PlayerFighter BuildPlayer(engine::World& world, engine::Transform* parent, const PlayerSetup& setup);
// A character with the fighter body and the Bot role.
BotFighter BuildBot(engine::World& world, engine::Transform* parent, const BotSetup& setup);

} // namespace content
