#pragma once

#include "content/throwables/FruttyFaceRig.h"
#include "game/data/Frutty.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class Resources;
}

namespace content {

// What sets each frutty apart besides its mesh: the size of its hit sphere,
// its flight time, its face and the colour of its juice.
struct FruttyLook {
    game::Frutty::Type type;
    float radius; // of the sphere collider, metres
    float speed;  // flight time of a throw, seconds
    FaceDef face;
    glm::vec4 juice;
};

// Flight times by category: the giants are slow, the speedies quick.
inline constexpr float CLASSIC_SPEED = 2.0f;
inline constexpr float GIANT_SPEED = 2.6f;
inline constexpr float SPEEDY_SPEED = 1.5f;

const std::array<FruttyLook, 19>& FruttyLooks();

// Registers, for every frutty type but UNDEFINED, the throwable template
// "Prefabs/Throwables/<TYPE>" (mesh, face, Throwable, a disabled trigger
// sphere) and its splash "Prefabs/Effects/Splash/<TYPE>".
void RegisterThrowables(engine::Resources& resources);

} // namespace content
