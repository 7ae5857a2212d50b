// Poses between scene objects and Bullet objects, teleports, and waking what a move disturbs.
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

// Converts between scene and Bullet poses through the body's offset, and wakes sleeping bodies
// around a change.
btTransform PhysicsWorld::Impl::ColliderPose(const PhysicsCollider& c, const glm::mat4& m) const {
    return PoseOf(m) * btTransform(btQuaternion::getIdentity(), ToBt(c.center * c.scale));
}

// Despite the name this is the pose for the Bullet body: the object's pose with the offset
// applied.
btTransform PhysicsWorld::Impl::ObjectPoseOf(const PhysicsBody& b) const {
    return PoseOf(b.object->GetTransform().LocalToWorld()) * b.offset;
}

// The inverse of ObjectPoseOf. Writing a parent also moves its children, which is why WriteBack
// goes from parents to children.
void PhysicsWorld::Impl::WriteToObject(PhysicsBody& b) {
    btTransform pose = b.rb->getWorldTransform() * b.offset.inverse();
    Transform& t = b.object->GetTransform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
}

// Expects a body pose, offset included. Velocities are kept, and setting both transforms leaves no
// trace of the jump.
void PhysicsWorld::Impl::Teleport(PhysicsBody& b, const btTransform& pose) {
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    if (!b.kinematic) {
        b.rb->activate(true);
    }
    world.updateSingleAabb(b.rb.get());
}

void PhysicsWorld::Impl::WakeNear(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // Resting bodies may keep a small gap, so the box grows by 0.1 on each side: with a top at
    // 1.0, a sleeper whose bounds begin at 1.05 still wakes.
    lo -= btVector3(0.1f, 0.1f, 0.1f);
    hi += btVector3(0.1f, 0.1f, 0.1f);
    for (auto& b : bodies) {
        if (b->kinematic || b->rb->isActive() || &object == b->rb.get()) {
            continue;
        }
        btVector3 blo, bhi;
        b->rb->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) {
            b->rb->activate(true);
        }
    }
}

} // namespace engine
