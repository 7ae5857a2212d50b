// Rigidbodies and ragdoll parts: their Bullet bodies, settings, shapes and joints.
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

// Creates, configures, reshapes and removes the Bullet bodies behind Rigidbodies and ragdoll
// parts, and links bodies with joints. A record with a component is a Rigidbody; one without is a
// part. NewBody makes the record, its caller fills in the settings, and AddToWorld places the body
// and adds it to Bullet after Configure has applied those settings. A Rigidbody starts with an
// empty shape and gets its solids at the next step, when RebuildShape may move the body's frame.
// The offset links the two frames throughout: body pose = object pose * offset.
btVector3 PhysicsWorld::Impl::Inertia(const PhysicsBody& b) const {
    btVector3 inertia(0, 0, 0);
    if (b.component) {
        if (b.solids.size() == 1) {
            // With one solid the body uses the collider's own shape and b.shape is null, so the
            // shape has to come from the solid.
            b.solids[0]->btShape->calculateLocalInertia(b.mass, inertia);
        } else if (!b.solids.empty()) {
            b.shape->calculateLocalInertia(b.mass, inertia);
        } else {
            // A solid ball has 2/5 * m * r * r, here 0.4 * 0.25 = 0.1 per unit of mass, so a mass
            // of 2 gives 0.2 on each axis.
            float i = 0.1f * b.mass; // a ball of radius 0.5
            inertia.setValue(i, i, i);
        }
    } else {
        b.shape->calculateLocalInertia(b.mass, inertia);
    }
    return inertia;
}

// Works from the record alone, so callers store new values there first. The dynamic branch also
// wakes the body and restarts its sleep timer.
void PhysicsWorld::Impl::Configure(PhysicsBody& b) {
    btRigidBody& rb = *b.rb;
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setCcdMotionThreshold(0.0f);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(b.mass, Inertia(b));
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
        ApplyCcd(b);
    }
    // Without this flag addRigidBody would replace the gravity set on the next line with the
    // world's, and useGravity would have no effect.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(!b.kinematic && b.gravity ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
    rb.setDamping(b.linearDamping, b.angularDamping);
    rb.setAngularFactor(b.freeze ? 0.0f : 1.0f);
    // setMassProps changes only the local inertia; the world-space tensor is derived from it here.
    rb.updateInertiaTensor();
}

// A threshold of zero turns Bullet's continuous collision off. That is the case for kinematic
// bodies and for a Rigidbody without solids, whose innerRadius is 0. For parts PART_CCD_MOTION is
// a lower bound on the threshold, however thin the limb.
void PhysicsWorld::Impl::ApplyCcd(PhysicsBody& b) {
    if (b.kinematic || b.innerRadius <= 0.0f) {
        b.rb->setCcdMotionThreshold(0.0f);
        return;
    }
    float threshold = CCD_THRESHOLD_SHARE * b.innerRadius;
    b.rb->setCcdMotionThreshold(b.component ? threshold : std::max(threshold, PART_CCD_MOTION));
    b.rb->setCcdSweptSphereRadius(CCD_RADIUS_SHARE * b.innerRadius);
}

// Takes the body out of the world and adds it again, because Bullet files a body as static or
// moving when it is added. A body turning dynamic keeps the velocity Bullet derived from its last
// kinematic moves, so a limb in motion carries on instead of stopping dead.
void PhysicsWorld::Impl::Reconfigure(PhysicsBody& b, bool kinematic) {
    btVector3 linear = b.rb->getLinearVelocity();
    btVector3 angular = b.rb->getAngularVelocity();
    world.removeRigidBody(b.rb.get());
    b.kinematic = kinematic;
    Configure(b);
    if (!kinematic) {
        b.rb->setLinearVelocity(linear);
        b.rb->setAngularVelocity(angular);
        b.rb->activate(true);
    } else {
        // Bullet computes a kinematic body's velocity from the distance between these two
        // transforms; equal ones let it start at rest.
        b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    }
    world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Runs for each Rigidbody in each step. It compares the component with the copies in the record
// and calls Configure only on a difference, since Configure wakes a dynamic body and would
// otherwise keep it from sleeping.
void PhysicsWorld::Impl::ReadSettings(PhysicsBody& b) {
    Rigidbody& c = *b.component;
    float mass = c.mass;
    // The negated test catches NaN as well as zero and negative masses. The flag limits the
    // message to one per body, not one per step.
    if (!(mass > 0.0f)) {
        if (!b.warnedMass) {
            Log::Write("physics: Rigidbody on '" + b.object->Name() + "' has mass " + std::to_string(c.mass) +
                       "; using 1");
            b.warnedMass = true;
        }
        mass = 1.0f;
    }
    // Bullet scales velocity by (1 - damping)^dt, which this turns into exp(-drag * dt). Drag 1
    // becomes damping 0.632 and leaves about 37 % of the speed after one second; negative drag
    // counts as 0.
    float linear = 1.0f - std::exp(-std::max(c.drag, 0.0f));
    float angular = 1.0f - std::exp(-std::max(c.angularDrag, 0.0f));
    if (c.isKinematic != b.kinematic) {
        // The settings go in before Reconfigure, which passes them on to Bullet through Configure.
        b.mass = mass;
        b.gravity = c.useGravity;
        b.linearDamping = linear;
        b.angularDamping = angular;
        b.freeze = c.freezeRotation;
        Reconfigure(b, c.isKinematic);
        return;
    }
    if (mass != b.mass || c.useGravity != b.gravity || linear != b.linearDamping ||
        angular != b.angularDamping || c.freezeRotation != b.freeze) {
        bool freezeNow = c.freezeRotation && !b.freeze;
        b.mass = mass;
        b.gravity = c.useGravity;
        b.linearDamping = linear;
        b.angularDamping = angular;
        b.freeze = c.freezeRotation;
        Configure(b);
        // An angular factor of 0 only blocks new spin. What the body already has would go on, so
        // it is cleared once, at the change.
        if (freezeNow) {
            b.rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (!b.kinematic) {
            b.rb->activate(true);
        }
    }
}

// Leaves the body outside the world and with mass 0; the caller sets the record's fields and then
// calls AddToWorld. Records are held by pointer, so the returned reference stays valid while the
// list grows.
PhysicsBody& PhysicsWorld::Impl::NewBody(SceneObject& object, std::unique_ptr<btCollisionShape> shape) {
    auto body = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *body;
    b.object = &object;
    b.objectLife = object.GetLifetime();
    b.layer = object.Layer();
    // Counts the ancestors: 0 for a root object, 2 for a grandchild. WriteBack sorts by this
    // number.
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        ++b.depth;
    }
    b.shape = std::move(shape);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.shape.get());
    b.rb = std::make_unique<btRigidBody>(info);
    // Stored as the base type, because bodies and colliders share this pointer slot and are told
    // apart by the proxy's kind.
    b.rb->setUserPointer(static_cast<PhysicsProxy*>(&b));
    bodies.push_back(std::move(body));
    writeOrderDirty = true;
    return b;
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& b) {
    btTransform pose = ObjectPoseOf(b);
    // Everything that remembers an earlier pose starts at the current one. Otherwise the first
    // step would take the distance from the origin for a move, giving a kinematic body a velocity
    // and SweepMovingBodies a long false path.
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.sweepFrom = pose;
    b.lastMatrix = b.object->GetTransform().LocalToWorld();
    Configure(b);
    world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Fits the Bullet shape to the current list of solids without moving the scene object. One solid
// is used directly, with the body's frame at that collider's centre; none or several go into a
// compound whose frame is the object's. Colliders own their btShape, so the compound only refers
// to them.
void PhysicsWorld::Impl::RebuildShape(PhysicsBody& b) {
    // A fixed order by id makes the child numbers independent of the order of attachment. Each
    // collider's child must equal its index in solids, which ColliderAt relies on.
    std::sort(b.solids.begin(), b.solids.end(),
              [](const PhysicsCollider* x, const PhysicsCollider* y) { return x->id < y->id; });
    // Taken with the old offset, before it changes below. With the object at (5,0,0) and a single
    // solid centred at (0,1,0), the body is at (5,1,0); a second solid makes the offset identity
    // and the body moves to (5,0,0), while the object stays put.
    btTransform toObject = b.offset.inverse();
    btTransform objectPose = b.rb->getWorldTransform() * toObject;
    btTransform sweepObject = b.sweepFrom * toObject;
    b.innerRadius = 0.0f;
    if (b.solids.size() == 1) {
        PhysicsCollider& c = *b.solids[0];
        c.child = 0;
        b.offset = c.local;
        b.innerRadius = c.innerRadius;
        b.rb->setCollisionShape(c.btShape.get());
        // Released only after the body points to the new shape, so that Bullet never holds a freed
        // one.
        b.shape.reset();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            PhysicsCollider& c = *b.solids[i];
            c.child = static_cast<int>(i);
            compound->addChildShape(c.local, c.btShape.get());
            // The thinnest solid decides, since it is the first that could pass through something.
            b.innerRadius = i == 0 ? c.innerRadius : std::min(b.innerRadius, c.innerRadius);
        }
        b.offset.setIdentity();
        b.rb->setCollisionShape(compound.get());
        b.shape = std::move(compound);
    }
    btTransform pose = objectPose * b.offset;
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.sweepFrom = sweepObject * b.offset;
    b.compoundDirty = false;
    if (!b.kinematic) {
        b.rb->setMassProps(b.mass, Inertia(b));
        b.rb->updateInertiaTensor();
        ApplyCcd(b);
        b.rb->activate(true);
    }
    // A body that is not in the world yet has no handle and no pairs to clear.
    if (b.rb->getBroadphaseHandle()) {
        // Cached contact algorithms still point at the old children.
        world.getPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(b.rb.get());
    }
}

PhysicsBody* PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    Impl& s = *impl_;
    // An empty compound stands in until ResolveStructure finds the colliders. The settings are
    // copied below so that the first ReadSettings sees no change; a bad mass becomes 1 here and is
    // reported there.
    PhysicsBody& b = s.NewBody(rigidbody.Object(), std::make_unique<btCompoundShape>(false));
    b.component = &rigidbody;
    b.kinematic = rigidbody.isKinematic;
    b.mass = rigidbody.mass > 0.0f ? rigidbody.mass : 1.0f;
    b.gravity = rigidbody.useGravity;
    b.linearDamping = 1.0f - std::exp(-std::max(rigidbody.drag, 0.0f));
    b.angularDamping = 1.0f - std::exp(-std::max(rigidbody.angularDrag, 0.0f));
    b.freeze = rigidbody.freezeRotation;
    s.AddToWorld(b);
    s.structureDirty = true; // colliders below may now belong to it
    return &b;
}

// Frees the record, so the pointer is dead afterwards. The colliders survive: they are marked as
// unattached, and the dirty structure makes the next step place them again.
void PhysicsWorld::RemoveBody(PhysicsBody* record) {
    Impl& s = *impl_;
    PhysicsBody& b = *record;
    FRUTTY_ASSERT(b.joints == 0, "remove the joints of a body before the body");
    for (PhysicsCollider* c : b.solids) {
        c->body = nullptr;
        c->child = -1;
        c->attached = false; // placed again, on its own or on another body, at the next step
    }
    for (PhysicsCollider* c : b.triggers) {
        // The world must let go of the object before it is destroyed.
        s.world.removeCollisionObject(c->own.get());
        c->own.reset();
        c->body = nullptr;
        c->attached = false;
    }
    s.world.removeRigidBody(b.rb.get());
    // Needs the body's shape and last pose, so it comes before the record is erased. Whatever
    // slept on the body can then fall.
    s.WakeNear(*b.rb);
    std::erase_if(s.bodies, [record](const auto& p) { return p.get() == record; });
    s.writeOrderDirty = true;
    s.structureDirty = true;
}

glm::vec3 PhysicsWorld::LinearVelocity(const PhysicsBody* record) const {
    return ToGlm(record->rb->getLinearVelocity());
}

void PhysicsWorld::SetLinearVelocity(PhysicsBody* record, const glm::vec3& velocity) {
    // The velocity of a kinematic body comes from its moves, so a set value would not last.
    if (record->kinematic) {
        return;
    }
    record->rb->setLinearVelocity(ToBt(velocity));
    record->rb->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(const PhysicsBody* record) const {
    return ToGlm(record->rb->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(PhysicsBody* record, const glm::vec3& velocity) {
    if (record->kinematic) {
        return;
    }
    record->rb->setAngularVelocity(ToBt(velocity));
    record->rb->activate(true);
}

void PhysicsWorld::AddForce(PhysicsBody* record, const glm::vec3& force) {
    if (record->kinematic) {
        return;
    }
    // Bullet sums forces until the next step and divides by the mass: a force of 10 on a mass of 2
    // adds 0.1 to the speed in a step of 0.02 seconds.
    record->rb->applyCentralForce(ToBt(force));
    record->rb->activate(true);
}

void PhysicsWorld::ObjectPose(const PhysicsBody* record, glm::vec3& position, glm::quat& rotation) const {
    btTransform pose = record->rb->getWorldTransform() * record->offset.inverse();
    position = ToGlm(pose.getOrigin());
    rotation = ToGlm(pose.getRotation());
}

void PhysicsWorld::TeleportBody(PhysicsBody* record, const glm::vec3& position, const glm::quat& rotation) {
    Impl& s = *impl_;
    // The caller gives the object's pose; the offset turns it into the body's.
    s.Teleport(*record, btTransform(ToBt(glm::normalize(rotation)), ToBt(position)) * record->offset);
    s.WriteToObject(*record);
    // Read back after the write, so that the next step does not take this change for a move made
    // by the scene. Clearing hasMove drops a MoveBody still waiting, which would undo the
    // teleport.
    record->lastMatrix = record->object->GetTransform().LocalToWorld();
    record->hasMove = false;
}

// Only notes the target; PushRigidbody applies it in the next step. Of several calls before that
// step the last one counts.
void PhysicsWorld::MoveBody(PhysicsBody* record, const glm::vec3& position) {
    record->hasMove = true;
    record->moveTarget = ToBt(position);
}

// ---- Ragdoll parts ---------------------------------------------------------

PhysicsBody* PhysicsWorld::AddPartBody(SceneObject& bone, const PhysicsShape& shape, const glm::vec3& scale,
                                       const glm::vec3& offset, float mass) {
    Impl& s = *impl_;
    float inner = 0.0f;
    std::unique_ptr<btCollisionShape> built = MakeShape(shape, scale, inner);
    PhysicsBody& b = s.NewBody(bone, std::move(built));
    b.offset = btTransform(btQuaternion::getIdentity(), ToBt(offset));
    b.innerRadius = inner;
    // A part starts out following its bone. The mass is stored all the same and reaches Bullet
    // when SetPartDynamic calls for it.
    b.kinematic = true;
    b.mass = mass > 0.0f ? mass : 1.0f;
    b.linearDamping = Ragdoll::LINEAR_DAMPING;
    b.angularDamping = Ragdoll::ANGULAR_DAMPING;
    b.rb->setSleepingThresholds(Ragdoll::SLEEP_LINEAR_SPEED, Ragdoll::SLEEP_ANGULAR_SPEED);
    // Heavily damped limbs never spin long enough for the gyroscopic term to show.
    b.rb->setFlags(b.rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    s.AddToWorld(b);
    return &b;
}

void PhysicsWorld::SetPartDynamic(PhysicsBody* record, bool dynamic) {
    PhysicsBody& b = *record;
    // The two flags are opposites, so unequal values mean there is nothing to do: kinematic true
    // and dynamic false is already the wanted state.
    if (b.kinematic != dynamic) {
        return;
    }
    Impl& s = *impl_;
    if (!dynamic && b.objectLife.Alive()) {
        // Back to following the bone from where the bone is now, without a
        // velocity from the jump.
        btTransform pose = s.ObjectPoseOf(b);
        b.rb->setWorldTransform(pose);
    }
    s.Reconfigure(b, !dynamic);
}

void PhysicsWorld::WritePartToBone(PhysicsBody* record) {
    if (!record->kinematic && record->objectLife.Alive()) {
        impl_->WriteToObject(*record);
    }
}

// Both frames are relative to the bodies, so positions count from the centre of a part's shape and
// not from its bone. The hinge turns about the frames' Z axis and the cone twists about their X
// axis. Limits arrive in degrees.
PhysicsJoint* PhysicsWorld::AddJoint(PhysicsBody* parent, PhysicsBody* child, JointKind kind,
                                     const glm::vec3& parentPosition, const glm::quat& parentRotation,
                                     const glm::vec3& childPosition, const glm::quat& childRotation,
                                     const JointLimits& limits) {
    btTransform inParent(ToBt(glm::normalize(parentRotation)), ToBt(parentPosition));
    btTransform inChild(ToBt(glm::normalize(childRotation)), ToBt(childPosition));
    auto joint = std::make_unique<PhysicsJoint>();
    if (kind == JointKind::HINGE) {
        auto hinge = std::make_unique<btHingeConstraint>(*parent->rb, *child->rb, inParent, inChild);
        hinge->setLimit(glm::radians(limits.lowerLimit), glm::radians(limits.upperLimit));
        joint->constraint = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(*parent->rb, *child->rb, inParent, inChild);
        cone->setLimit(glm::radians(limits.swingSpan1), glm::radians(limits.swingSpan2),
                       glm::radians(limits.twistSpan));
        joint->constraint = std::move(cone);
    }
    joint->parent = parent;
    joint->child = child;
    // RemoveBody asserts that this count is back to 0, because the constraint refers to both
    // bodies.
    ++parent->joints;
    ++child->joints;
    // Linked bodies overlap at the joint and must not push each other apart.
    impl_->world.addConstraint(joint->constraint.get(), true);
    PhysicsJoint* raw = joint.get();
    impl_->joints.push_back(std::move(joint));
    return raw;
}

// Both bodies must still exist. The constraint leaves the world before the erase destroys it.
void PhysicsWorld::RemoveJoint(PhysicsJoint* joint) {
    impl_->world.removeConstraint(joint->constraint.get());
    --joint->parent->joints;
    --joint->child->joints;
    std::erase_if(impl_->joints, [joint](const auto& j) { return j.get() == joint; });
}

} // namespace engine
