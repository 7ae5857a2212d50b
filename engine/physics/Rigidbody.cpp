/*
 * Passes a component's motion calls on to the body record it holds in a physics world, and falls
 * back to local state when it holds none. OnEnable obtains the record and OnDisable gives it back;
 * between the two, calls reach the simulation through Physics(). Without a record, velocities live
 * in the pending fields, poses in the transform, and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Rigidbody::Physics() const {
    // The world can be destroyed while record_ is still set, and physics_ would then dangle, so
    // the lifetime is tested before the pointer is handed out.
    return record_ && physicsLife_.Alive() ? physics_ : nullptr;
}

void Rigidbody::OnEnable() {
    PhysicsWorld* physics = PhysicsWorld::CurrentFor("rigid bodies", Object());
    if (!physics) {
        return;
    }
    physics_ = physics;
    physicsLife_ = physics->GetLifetime();
    record_ = physics->AddBody(*this);
    physics->SetLinearVelocity(record_, pendingVelocity_);
    physics->SetAngularVelocity(record_, pendingAngularVelocity_);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* physics = Physics()) {
        // A body enabled again carries on with the motion it had.
        pendingVelocity_ = physics->LinearVelocity(record_);
        pendingAngularVelocity_ = physics->AngularVelocity(record_);
        physics->RemoveBody(record_);
    }
    // Cleared even when the world is already gone, so that Physics() gives null from here on and
    // the destructor does not remove the same body again.
    record_ = nullptr;
}

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* physics = Physics()) {
        physics->RemoveBody(record_);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    PhysicsWorld* physics = Physics();
    return physics ? physics->LinearVelocity(record_) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (PhysicsWorld* physics = Physics()) {
        physics->SetLinearVelocity(record_, velocity);
    } else if (!isKinematic) {
        pendingVelocity_ = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld* physics = Physics();
    return physics ? physics->AngularVelocity(record_) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (PhysicsWorld* physics = Physics()) {
        physics->SetAngularVelocity(record_, velocity);
    } else if (!isKinematic) {
        pendingAngularVelocity_ = velocity;
    }
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (PhysicsWorld* physics = Physics()) {
        physics->AddForce(record_, force);
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force) {
    // Turning by the current rotation takes body axes to world axes: after a quarter turn about
    // +y, (0, 0, 5) becomes (5, 0, 0).
    AddForce(Rotation() * force);
}

void Rigidbody::Pose(glm::vec3& position, glm::quat& rotation) const {
    if (PhysicsWorld* physics = Physics()) {
        physics->ObjectPose(record_, position, rotation);
    } else {
        position = GetTransform().GetPosition();
        rotation = GetTransform().GetRotation();
    }
}

glm::vec3 Rigidbody::Position() const {
    glm::vec3 position;
    glm::quat rotation;
    Pose(position, rotation);
    return position;
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (PhysicsWorld* physics = Physics()) {
        // The teleport takes a whole pose, so the current rotation is handed back to change the
        // position alone.
        physics->TeleportBody(record_, position, Rotation());
    } else {
        GetTransform().SetPosition(position);
    }
}

glm::quat Rigidbody::Rotation() const {
    glm::vec3 position;
    glm::quat rotation;
    Pose(position, rotation);
    return rotation;
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    if (PhysicsWorld* physics = Physics()) {
        physics->TeleportBody(record_, Position(), rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (PhysicsWorld* physics = Physics()) {
        physics->MoveBody(record_, position);
    } else {
        GetTransform().SetPosition(position);
    }
}

} // namespace engine
