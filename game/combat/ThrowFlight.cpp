/*
 * Turns a held frutty into a projectile by giving it a rigid body and driving its position with
 * three tweens, one per axis. Release detaches it from the hand and starts the flight; when the Z
 * tween completes, physics takes over with gravity and the end velocity. ArmAfterRelease
 * separately switches on the collider and ends the thrower's hold on it.
 */
#include "game/combat/ThrowFlight.h"

#include "game/combat/PlayerController.h"

#include "engine/physics/SphereCollider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Curve.h"
#include "game/combat/Throwable.h"

namespace game {

namespace {

// Moves one axis of the body's position, leaving the others to their own tweens.
engine::Tween TweenAxis(engine::Rigidbody& body, int axis, float to, float duration) {
    // Three of these run on one body, so each update rereads the whole position and writes back
    // its own component; a position stored at the start would undo the other axes.
    engine::Ref<engine::Rigidbody> ref = &body;
    return engine::Engine::Current()
        .tweens
        .To([ref, axis] { return ref ? ref->Position()[axis] : 0.0f; },
            [ref, axis](float value) {
                if (ref) {
                    glm::vec3 position = ref->Position();
                    position[axis] = value;
                    ref->SetPosition(position);
                }
            },
            to, duration)
        .SetEase(engine::Ease::LINEAR)
        .SetLink(body.GetLifetime());
}

} // namespace

void ThrowFlight::Release(engine::SceneObject& frutty, const Launch& launch) {
    auto& body = frutty.Add<engine::Rigidbody>();
    body.mass = MASS;
    // Gravity stays off while the tweens set the height, and comes on in the Z completion below.
    body.useGravity = false;
    if (auto* throwable = frutty.Get<Throwable>()) {
        throwable->strength = launch.strength;
        // Throwable::OnUpdate would otherwise keep pulling the frutty back to the hand each frame.
        throwable->hand = nullptr;
        throwable->ownedByPlayer = launch.ownedByPlayer;
        if (launch.removeAfter > 0.0f) {
            throwable->dieTween =
                engine::Engine::Current()
                    .tweens.DelayedCall(launch.removeAfter, [throwable] { throwable->Die(); })
                    .SetLink(throwable->GetLifetime());
        }
    }

    TweenAxis(body, 0, launch.target.x, launch.duration);
    engine::Tween vertical = TweenAxis(body, 1, launch.target.y, launch.duration);
    // Replaces the linear ease on Y alone, so the path can arc while X and Z keep a steady speed.
    if (launch.verticalEase && !launch.verticalEase->Empty()) {
        vertical.SetEase(*launch.verticalEase);
    }
    engine::Ref<engine::Rigidbody> ref = &body;
    const glm::vec3 endVelocity = launch.endVelocity;
    TweenAxis(body, 2, launch.target.z, launch.duration).OnComplete([ref, endVelocity] {
        if (ref) {
            ref->useGravity = true;
            ref->SetVelocity(endVelocity);
        }
    });
}

float ThrowFlight::FlightTime(const engine::SceneObject* fruttyTemplate) {
    const Throwable* throwable = fruttyTemplate ? fruttyTemplate->Get<Throwable>() : nullptr;
    return throwable ? throwable->speed : Throwable::DEFAULT_SPEED;
}

void ThrowFlight::ArmAfterRelease(engine::SceneObject* frutty, PlayerController& thrower) {
    engine::Ref<engine::SceneObject> released = frutty;
    engine::Ref<PlayerController> owner = &thrower;
    engine::Engine::Current()
        .tweens
        .DelayedCall(COLLIDER_DELAY,
                     [released, owner] {
                         if (released) {
                             if (auto* collider = released->Get<engine::SphereCollider>()) {
                                 collider->SetEnabled(true);
                             }
                         }
                         // Runs even if the frutty is already gone, so the thrower keeps no stale
                         // reference. The link to the thrower's lifetime means that its death
                         // cancels the whole call, collider included.
                         if (owner) {
                             owner->throwable = nullptr;
                         }
                     })
        .SetLink(thrower.GetLifetime());
}

} // namespace game
