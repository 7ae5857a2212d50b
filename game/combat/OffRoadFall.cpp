#include "game/combat/OffRoadFall.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Ragdoll.h"

namespace game {

void OffRoadFall::OnStart() {
    // The fighter's own object stays where it stood; only the bones fly.
    roadHeight_ = GetTransform().GetPosition().y;
}

void OffRoadFall::OnPhysicsStep() {
    const engine::Ragdoll* body = ragdoll.Get();
    if (body && body->IsActive() && body->BodyPosition(0).y < roadHeight_ - OUT_OF_VIEW_DROP) {
        Object().SetActive(false);
    }
}

} // namespace game
