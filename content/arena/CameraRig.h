#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class World;
} // namespace engine

namespace game {
class CameraMover;
}

namespace content {

// A viewpoint: where the camera sits and the point it looks at (world units).
struct Viewpoint {
    glm::vec3 position;
    glm::vec3 lookAt;
};

// The rig's designer values for the duel arena (player at the origin
// looking along +z, the opponent 11 m ahead).
struct CameraRigDef {
    Viewpoint mainMenu{{2.1f, 2.3f, 4.3f}, {0.2f, 1.25f, 0}}; // the player, from the front
    Viewpoint player{{1.3f, 2.1f, 4.2f}, {0, 1.1f, 0}};       // the winner dancing
    // The skin shop: the head (and hat) above the shop's panel, in the upper part of the picture.
    Viewpoint playersHead{{0.6f, 1.9f, 2.6f}, {0, 1.15f, 0}};
    Viewpoint bot{{-1.4f, 2.4f, 6.4f}, {0, 1.5f, 11}};             // the opponent's greeting
    Viewpoint both{{0.9f, 3.1f, -4.6f}, {0, 1.2f, 6.5f}};          // the duel, from behind the player
    Viewpoint botFromDistance{{0.6f, 2.4f, -2.2f}, {0, 1.5f, 11}}; // the frutty on its way
    // The frutty shop's pedestal, seen above the shop's panel in the upper part
    // of the picture: the frutty a fifth of the way down, the pedestal's top
    // clear of the panel, which covers the lower 58 %.
    Viewpoint fruttySelect{{1.6f, 1.95f, 3.1f}, {1.5f, 0.53f, 0.4f}};
    float smoothTime = 0.45f;  // seconds
    float rotationTime = 1.2f; // seconds
    // The main-menu sway about the player.
    float swayTo = -16.0f; // degrees
    float swayTime = 4.5f; // seconds per sweep
};

// Puts a CameraMover with its waypoints (unturned roots named after their
// fields) and the swaying focus wrapper on the camera's object, and places
// the camera at the main-menu viewpoint to begin with.
game::CameraMover& BuildCameraRig(engine::World& world, engine::Camera& camera, const CameraRigDef& def);

} // namespace content
