#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

// Makes its object a rigid body of the current PhysicsWorld while it is active
// and enabled. Its shape is made of the solid colliders on its object and
// below it (down to the next Rigidbody); its trigger colliders move with it.
// A body of one collider turns about that collider's centre; a body of several
// about its object's origin. Solid contacts use the layer of the body's object.
// A collider re-parented under another body moves to it when it, or any
// collider or body, is next enabled.
//
// Dynamic bodies are simulated and write their world placement back to the
// object after each step; moving the object's transform yourself teleports the
// body there at the next step, keeping its velocity. Kinematic bodies follow
// the transform (or MovePosition) with the matching velocity and push dynamic
// bodies out of the way; switching isKinematic off keeps that velocity.
// Dynamic bodies of one collider use continuous collision, so small fast ones
// do not pass through thin solid colliders between two steps, and every body
// that moved far in one step is swept against triggers, so it never skips one.
//
// The fields are designer settings; a change made at run time takes effect at
// the next physics step.
class Rigidbody : public Component {
public:
    float mass = 1.0f; // kg, dynamic bodies only; 0 or less is logged and counts as 1
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;         // 1/s: velocity falls off as exp(-drag * t)
    float angularDrag = 0.05f; // 1/s, as drag for the spin
    bool freezeRotation = false;

    // World units per second. Setting the velocity of a kinematic body does
    // nothing; reading it gives the speed of its last step.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Newtons in world axes, acting during the next step only; call it every
    // step (from OnPhysicsStep) for a lasting force.
    void AddForce(const glm::vec3& force);
    // Newtons along the body's own axes (as it is turned now).
    void AddRelativeForce(const glm::vec3& force);

    // World placement of the body. The setters move the body there at once,
    // without a sweep of solid contacts, and the object's transform with it;
    // velocity is kept. A tween may move a flying body this way every frame:
    // triggers on its way are still entered.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Moves the body to `position` during the next step: a kinematic body
    // travels there with the matching velocity and pushes what it meets; a
    // dynamic body is placed there before the step.
    void MovePosition(const glm::vec3& position);

    ~Rigidbody() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    PhysicsWorld* Physics() const;
    // The simulated pose, or the transform's when out of the simulation.
    void Pose(glm::vec3& position, glm::quat& rotation) const;

    PhysicsWorld* physics_ = nullptr;
    Lifetime physicsLife_;
    PhysicsBody* record_ = nullptr;
    // Kept while the body is not registered and handed to it when it is.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

} // namespace engine
