/*
 * Ties a collider's registration with the physics world to its enabled state: record_ is set on
 * enable and cleared on disable or destruction.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->record_) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld* physics = PhysicsWorld::CurrentFor("colliders", Object());
    if (!physics) {
        return;
    }
    physics_ = physics;
    physicsLife_ = physics->GetLifetime();
    record_ = physics->AddCollider(*this);
}

void Collider::OnDisable() {
    // The world may be gone before the collider, so physics_ is used only while physicsLife_ is
    // alive. Clearing record_ lets the destructor repeat this call without removing twice.
    if (record_ && physicsLife_.Alive()) {
        physics_->RemoveCollider(record_);
    }
    record_ = nullptr;
}

Collider::~Collider() {
    Collider::OnDisable();
}

} // namespace engine
