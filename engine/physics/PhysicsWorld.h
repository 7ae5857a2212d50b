#pragma once

#include "engine/core/Lifetime.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class Rigidbody;
class Ragdoll;
class SceneObject;
class World;
struct PhysicsBody;
struct PhysicsCollider;
struct PhysicsJoint;

// The rigid-body simulation of one running game. Physics components register
// with the current one (Current(): the most recently created that still
// exists) when they become active and enabled, and leave it when they stop
// being so; components can outlive it safely (they then do nothing).
//
// The loop calls, for every fixed step of scaled time:
//     world.RunPhysicsStepHooks(); physics.Step(Time::FIXED_DELTA); physics.DispatchEvents(world);
// Step never calls game code; the trigger enters it finds wait in a queue until
// DispatchEvents.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Null when no physics world exists (components then log once and stay inert).
    static PhysicsWorld* Current();
    // Current() for a component entering the simulation. With no world it
    // logs once per `kind` (plural, "colliders") that such components stay
    // out, naming `first`, the object of the first one turned away.
    static PhysicsWorld* CurrentFor(const char* kind, const SceneObject& first);

    // World units per second squared; (0, -9.81, 0) to start with.
    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    // Whether objects on render layers a and b (0..31) collide and trigger
    // each other; every pair does to start with. Symmetric.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // One step of `seconds` (0 or less does nothing): takes in what tweens and
    // animation moved, simulates, writes simulated bodies back to their
    // objects and queues the trigger enters of the step.
    void Step(float seconds);
    // Sends each queued enter to the components of both objects, in the order
    // the colliders were registered, through World::DispatchTriggerEnter. A
    // pair is skipped when either collider was destroyed, disabled or its
    // object deactivated or queued for destruction since the step.
    void DispatchEvents(World& world);
    // Enters queued by Step and not dispatched yet.
    int PendingEvents() const;

    // Counts for tests and diagnostics: Bullet bodies (rigid bodies and
    // ragdoll bodies), colliders and joints in the simulation.
    int BodyCount() const;
    int ColliderCount() const;
    int JointCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Ragdoll;
    struct Impl;

    // For Collider.
    PhysicsCollider* AddCollider(Collider& collider);
    void RemoveCollider(PhysicsCollider* record);

    // For Rigidbody.
    PhysicsBody* AddBody(Rigidbody& rigidbody);
    void RemoveBody(PhysicsBody* record);
    glm::vec3 LinearVelocity(const PhysicsBody* record) const;
    void SetLinearVelocity(PhysicsBody* record, const glm::vec3& velocity);
    glm::vec3 AngularVelocity(const PhysicsBody* record) const;
    void SetAngularVelocity(PhysicsBody* record, const glm::vec3& velocity);
    void AddForce(PhysicsBody* record, const glm::vec3& force);
    // Where the body puts its object (Rigidbody) or bone (ragdoll part).
    void ObjectPose(const PhysicsBody* record, glm::vec3& position, glm::quat& rotation) const;
    void TeleportBody(PhysicsBody* record, const glm::vec3& position, const glm::quat& rotation);
    void MoveBody(PhysicsBody* record, const glm::vec3& position);

    // For Ragdoll: bodies that follow a bone, with their centre at `offset`
    // (world units, bone axes) from the bone's origin.
    PhysicsBody* AddPartBody(SceneObject& bone, const PhysicsShape& shape, const glm::vec3& scale,
                             const glm::vec3& offset, float mass);
    void SetPartDynamic(PhysicsBody* record, bool dynamic);
    // Moves the bone to where its dynamic body is.
    void WritePartToBone(PhysicsBody* record);
    // Frames in each body's own space (origin at the body centre).
    PhysicsJoint* AddJoint(PhysicsBody* parent, PhysicsBody* child, JointKind kind,
                           const glm::vec3& parentPosition, const glm::quat& parentRotation,
                           const glm::vec3& childPosition, const glm::quat& childRotation,
                           const JointLimits& limits);
    void RemoveJoint(PhysicsJoint* joint);

    Lifetime GetLifetime() const { return life_.Watch(); }

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t layerMask_[32];
    LifeToken life_;
};

} // namespace engine
