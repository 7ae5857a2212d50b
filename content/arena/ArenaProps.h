#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace content {

// The duel props around the two pedestals (world units; the player stands
// at the origin looking along +z, the opponent at `botPosition`).
struct ArenaPropsDef {
    glm::vec3 playerPosition{0, 0, 0};
    glm::vec3 botPosition{0, 0, 11};
    // Distance of the trigger points in front of each fighter; a frutty
    // crosses them before it can reach the head or body behind.
    float triggerPointDistance = 1.4f;
};

struct ArenaProps {
    engine::SceneObject* beforeBot = nullptr;
    engine::SceneObject* beforePlayer = nullptr;
    engine::SceneObject* playerSaver = nullptr;
    engine::SceneObject* bossExplosion = nullptr; // inactive
    engine::SceneObject* prizeBox = nullptr;      // inactive
};

// Trigger points BEFORE_BOT and BEFORE_PLAYER, the player saver (an
// invisible floor below the player's pedestal that keeps a fallen player in
// the arena), the burst of smoke a boss without a ragdoll vanishes in, and
// the prize box that drops onto the opponent's pedestal.
ArenaProps BuildArenaProps(engine::World& world, engine::Transform& parent, const ArenaPropsDef& def);

// Solid colliders matching a pedestal top (the ragdolls land on it); call
// with the pedestal object, whose x/z scale the match animates.
void AddPedestalColliders(engine::World& world, engine::SceneObject& pedestal);

} // namespace content
