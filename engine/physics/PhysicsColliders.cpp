// Colliders: their shapes, and whether each is a child of a body or an object of its own.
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

// Turns collider components into Bullet shapes and decides where each one lives. A solid collider
// below a Rigidbody becomes a child of that body's shape; any other collider, triggers included,
// gets a collision object of its own. Adding a collider only registers it, and ResolveStructure
// attaches it in the next step, while removal detaches at once. Attach expects a detached
// collider, so a change of shape or body goes through Detach first.
constexpr float MIN_EXTENT = 1e-3f;

// Bakes the scale into the shape, since the poses given to Bullet carry none. In inner it returns
// the smallest half thickness, which the continuous collision and sweep limits are based on.
// MIN_EXTENT keeps flat or zero sizes from producing an empty shape.
std::unique_ptr<btConvexShape> MakeShape(const PhysicsShape& shape, const glm::vec3& scale, float& inner) {
    switch (shape.kind) {
    case ShapeKind::SPHERE: {
        // A sphere stays round by taking the largest scale: radius 0.5 under scale (1,3,2) becomes
        // 1.5.
        float r = std::max(shape.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), MIN_EXTENT);
        inner = r;
        return std::make_unique<btSphereShape>(r);
    }
    case ShapeKind::CAPSULE: {
        int a = static_cast<int>(shape.axis);
        float along = std::abs(scale[a]);
        float across = MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]);
        float r = std::max(shape.radius * across, MIN_EXTENT);
        // The height includes both caps, while Bullet wants the cylinder between them. Height 2
        // and radius 0.5 leave 1; height 1 leaves 0, and less is clamped, so the capsule becomes a
        // sphere.
        float cylinder = std::max(shape.height * along - 2.0f * r, 0.0f);
        inner = r;
        if (shape.axis == Axis::X) {
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        }
        if (shape.axis == Axis::Z) {
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        }
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ShapeKind::BOX: {
        // Bullet takes half extents: size (2,1,4) under scale (1,2,1) gives (1,1,2) and an inner
        // radius of 1.
        glm::vec3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(MIN_EXTENT));
        inner = std::min(half.x, std::min(half.y, half.z));
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    }
    inner = MIN_EXTENT;
    return std::make_unique<btSphereShape>(MIN_EXTENT);
}

// The search starts at the collider's own object and goes up, so the nearest Rigidbody wins. Those
// not registered with this world are passed over. Null means the collider stands on its own.
PhysicsBody* PhysicsWorld::Impl::FindBody(const PhysicsCollider& c) const {
    for (const Transform* t = &c.object->GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            auto* r = dynamic_cast<Rigidbody*>(component.get());
            if (r && r->record_ && r->physics_ == &owner) {
                return r->record_;
            }
        }
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::LocalInBody(const PhysicsCollider& c, const PhysicsBody& b) const {
    btTransform centre(btQuaternion::getIdentity(), ToBt(c.center * c.scale));
    // On the same object the two poses would cancel out; skipping them avoids rounding, so the
    // result does not change from step to step.
    if (c.object == b.object) {
        return centre;
    }
    return PoseOf(b.object->GetTransform().LocalToWorld()).inverse() *
           PoseOf(c.object->GetTransform().LocalToWorld()) * centre;
}

void PhysicsWorld::Impl::Detach(PhysicsCollider& c) {
    if (!c.attached) {
        return;
    }
    PhysicsBody* b = c.body;
    if (c.own) {
        if (!c.trigger) {
            // Must run while the object still has its shape and pose.
            WakeNear(*c.own);
        }
        world.removeCollisionObject(c.own.get());
        c.own.reset();
        if (b) {
            std::erase(b->triggers, &c);
        }
    } else if (b) {
        std::erase(b->solids, &c);
        // Rebuilt at once and not just marked dirty: the caller may free or replace this
        // collider's btShape next, and the body must no longer point to it.
        RebuildShape(*b);
    }
    c.body = nullptr;
    c.child = -1;
    c.attached = false;
}

void PhysicsWorld::Impl::Attach(PhysicsCollider& c, PhysicsBody* b) {
    Collider& component = *c.component;
    const glm::mat4& m = c.object->GetTransform().LocalToWorld();
    glm::vec3 scale = ScaleOf(m);
    // Settings are copied together with the shape, so CheckColliders compares against what the
    // shape was really built from.
    if (c.shapeDirty || !c.btShape) {
        c.shape = component.Shape();
        c.trigger = component.isTrigger;
        c.center = component.center;
        c.scale = scale;
        c.btShape = MakeShape(c.shape, c.scale, c.innerRadius);
        c.shapeDirty = false;
    }
    c.lastMatrix = m;
    c.body = b;
    c.attached = true;
    if (b && !c.trigger) {
        c.local = LocalInBody(c, *b);
        b->solids.push_back(&c);
        // The rebuild waits for ResolveStructure, so a body that gains five colliders is rebuilt
        // once for all of them.
        b->compoundDirty = true;
        return;
    }
    c.own = std::make_unique<btCollisionObject>();
    c.own->setCollisionShape(c.btShape.get());
    c.own->setUserPointer(static_cast<PhysicsProxy*>(&c));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c.own->setCollisionFlags(flags);
    if (c.trigger) {
        c.own->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep, as Bullet keeps its static bodies: a pair needs one
        // awake side to be tested, so bodies resting on this collider
        // cost nothing once they sleep. Moving or removing it wakes them.
        c.own->setActivationState(ISLAND_SLEEPING);
    }
    btTransform pose = ColliderPose(c, m);
    c.own->setWorldTransform(pose);
    c.sweepFrom = pose;
    world.addCollisionObject(c.own.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (b) {
        b->triggers.push_back(&c);
    } else if (!c.trigger) {
        WakeNear(*c.own);
    }
}

// Handles all colliders first and rebuilds bodies after that. A changed shape takes the same route
// as a changed body: detach, then attach.
void PhysicsWorld::Impl::ResolveStructure() {
    for (auto& record : colliders) {
        PhysicsCollider& c = *record;
        PhysicsBody* want = FindBody(c);
        if (!c.attached || c.shapeDirty || want != c.body) {
            Detach(c);
            Attach(c, want);
        }
    }
    for (auto& b : bodies) {
        if (b->compoundDirty) {
            RebuildShape(*b);
        }
    }
    structureDirty = false;
}

// Pairs are filtered when they form, so a new layer counts only once the proxy has been made
// again.
void PhysicsWorld::Impl::Refresh(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) {
        world.refreshBroadphaseProxy(&object);
    }
}

PhysicsCollider* PhysicsWorld::AddCollider(Collider& collider) {
    auto record = std::make_unique<PhysicsCollider>();
    record->component = &collider;
    record->object = &collider.Object();
    // Ids only grow. They order the children of a body and decide which of two riding triggers
    // tests their pair.
    record->id = impl_->nextId++;
    record->layer = record->object->Layer();
    PhysicsCollider* raw = record.get();
    impl_->colliders.push_back(std::move(record));
    impl_->structureDirty = true;
    return raw;
}

void PhysicsWorld::RemoveCollider(PhysicsCollider* record) {
    // Comes before the erase, because the record owns the shape and the object that Bullet refers
    // to.
    impl_->Detach(*record);
    std::erase_if(impl_->colliders, [record](const auto& c) { return c.get() == record; });
}

} // namespace engine
