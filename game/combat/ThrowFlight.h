#pragma once

#include <glm/glm.hpp>

namespace engine {
class Curve;
class SceneObject;
} // namespace engine

namespace game {

class PlayerController;

// The flight of a released frutty, shared by both throwers: the frutty gets a
// heavy rigid body without gravity whose position is tweened axis by axis to
// the target, then falls on with a horizontal velocity.
class ThrowFlight {
public:
    static constexpr float MASS = 200.0f;

    struct Launch {
        glm::vec3 target{0.0f};                      // world position the flight ends at
        float duration = 2.0f;                       // seconds, the same for every axis
        const engine::Curve* verticalEase = nullptr; // null or empty: linear
        glm::vec3 endVelocity{0.0f};                 // set, with gravity, when the Z tween completes
        int strength = 0;
        bool ownedByPlayer = false;
        // Seconds after the release at which the frutty is removed (Throwable::Die);
        // 0 leaves that to the trigger points it crosses.
        float removeAfter = 0.0f;
    };

    // Lets go of the frutty (its Throwable no longer follows the hand) and
    // starts the tweens, which die with the frutty.
    static void Release(engine::SceneObject& frutty, const Launch& launch);
    // Seconds after the throw before the frutty's collider can touch anything,
    // so it does not hit its own thrower on the way out.
    static constexpr float COLLIDER_DELAY = 0.5f;
    // After COLLIDER_DELAY: enables the frutty's collider and clears the
    // thrower's held frutty. Nothing happens for a frutty or thrower that died.
    static void ArmAfterRelease(engine::SceneObject* frutty, PlayerController& thrower);

    // The flight time of a frutty template's Throwable (2 s when it has none).
    static float FlightTime(const engine::SceneObject* fruttyTemplate);
};

} // namespace game
