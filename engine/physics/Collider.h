#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsCollider;

// A collision volume on a scene object, registered with the current
// PhysicsWorld while the component is active and enabled (SetEnabled(false)
// takes it out of the simulation and out of every trigger).
//
// A solid collider under a Rigidbody (on its object or below it) is part of
// that body; one without is static and follows its object when the object is
// moved (by tweens or animation) at the next step. A trigger never pushes
// anything: a trigger enter is sent to the components of both objects when two
// colliders start touching, at least one is a trigger, at least one belongs to
// a Rigidbody (kinematic counts), neither belongs to the same Rigidbody as the
// other, and the layers of their objects collide (PhysicsWorld::SetLayerCollision).
//
// The object's world scale applies to the shape. Non-uniform scale is exact
// for boxes; a sphere takes the largest axis scale, a capsule the largest of
// its two cross axes for the radius and its own axis for the length.
//
// The fields below are designer settings; a change made at run time takes
// effect at the next physics step.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's local units.
    glm::vec3 center{0.0f};

    // The shape in the object's local units, before scale.
    virtual PhysicsShape Shape() const = 0;

    // The Rigidbody this collider belongs to: the nearest one on its object or
    // a parent that is registered (active and enabled); null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Registered with a physics world (active, enabled, and a world exists).
    bool InSimulation() const { return record_ != nullptr; }

    ~Collider() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    Lifetime physicsLife_;
    PhysicsCollider* record_ = nullptr;
};

} // namespace engine
