// One fixed step: scene changes pushed in, the simulation, poses written back, trigger touches found.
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

// Runs one step of the simulation and finds the trigger touches it caused. Changes in the scene
// are detected first, then shapes are settled and poses pushed into Bullet, and only then does the
// world move. Afterwards the poses are written back, riding triggers follow their objects, and
// touches are looked for at the end poses and along the paths between. The lastMatrix of each
// record tells a move made by the scene from one written by the physics, so it is updated after
// each write.
void PhysicsWorld::Impl::CheckColliders() {
    for (auto& record : colliders) {
        PhysicsCollider& c = *record;
        const Collider& component = *c.component;
        if (component.isTrigger != c.trigger || component.center != c.center ||
            component.Shape() != c.shape) {
            c.shapeDirty = true;
        }
        const glm::mat4& m = c.object->GetTransform().LocalToWorld();
        // Only a new scale needs a new shape, because the scale is built into it; a plain move is
        // left to the push functions. lastMatrix stays as it is here, since they still compare
        // with it.
        if (m != c.lastMatrix && ScaleChanged(ScaleOf(m), c.scale)) {
            c.shapeDirty = true;
        }
        if (c.shapeDirty || !c.attached) {
            structureDirty = true;
        }
        int layer = c.object->Layer();
        if (layer != c.layer) {
            c.layer = layer;
            if (c.own) {
                Refresh(*c.own);
            } else if (c.body) {
                // A solid has no object of its own, so the body that carries it is refreshed.
                Refresh(*c.body->rb);
            }
        }
    }
}

void PhysicsWorld::Impl::PushBodies() {
    for (auto& record : bodies) {
        PhysicsBody& b = *record;
        if (b.component) {
            ReadSettings(b);
            PushRigidbody(b);
        } else if (b.objectLife.Alive() && b.kinematic) {
            // The interpolation transform is left alone on purpose: Bullet derives the limb's
            // velocity from the difference, and a part that turns dynamic starts with it. A
            // dynamic part is not pushed at all.
            b.rb->setWorldTransform(ObjectPoseOf(b));
        }
        if (b.objectLife.Alive() && b.object->Layer() != b.layer) {
            b.layer = b.object->Layer();
            Refresh(*b.rb);
        }
    }
}

void PhysicsWorld::Impl::PushRigidbody(PhysicsBody& b) {
    const glm::mat4& m = b.object->GetTransform().LocalToWorld();
    // A waiting MoveBody goes before a change of the object. It replaces only the object's origin
    // and keeps the body's rotation; the offset is taken off and put back because the target is
    // meant for the object.
    if (b.hasMove) {
        btTransform target = b.rb->getWorldTransform() * b.offset.inverse();
        target.setOrigin(b.moveTarget);
        target = target * b.offset;
        if (b.kinematic) {
            b.rb->setWorldTransform(target); // Bullet derives the velocity from the move
        } else {
            Teleport(b, target);
        }
    } else if (m != b.lastMatrix) {
        if (b.kinematic) {
            b.rb->setWorldTransform(PoseOf(m) * b.offset);
        } else {
            Teleport(b, PoseOf(m) * b.offset);
        }
        // Stored at once so that the same move is not applied again in the next step.
        b.lastMatrix = m;
    }
    // Colliders on child objects may be animated relative to the body.
    bool moved = false;
    for (PhysicsCollider* c : b.solids) {
        if (c->object == b.object) {
            continue;
        }
        btTransform local = LocalInBody(*c, b);
        if (local == c->local) {
            continue;
        }
        c->local = local;
        // With a single solid the body's frame is the collider, so the body itself moves along
        // with the offset and the object stays where it is. There is no compound here to update.
        if (b.solids.size() == 1) {
            btTransform objectPose = b.rb->getWorldTransform() * b.offset.inverse();
            b.offset = local;
            b.rb->setWorldTransform(objectPose * local);
        } else {
            // The false puts off the bounds of the compound, which are computed once after the
            // loop.
            static_cast<btCompoundShape*>(b.shape.get())->updateChildTransform(c->child, local, false);
            moved = true;
        }
    }
    if (moved) {
        static_cast<btCompoundShape*>(b.shape.get())->recalculateLocalAabb();
    }
}

void PhysicsWorld::Impl::PushStaticColliders() {
    for (auto& record : colliders) {
        PhysicsCollider& c = *record;
        // Triggers that ride on a body are placed after the simulation by PlaceRidingTriggers.
        if (!c.own || c.body) {
            continue;
        }
        const glm::mat4& m = c.object->GetTransform().LocalToWorld();
        if (m == c.lastMatrix) {
            continue;
        }
        c.lastMatrix = m;
        // Bodies asleep on it where it was must fall, and those where it
        // comes must be pushed aside.
        if (!c.trigger) {
            WakeNear(*c.own);
        }
        c.own->setWorldTransform(ColliderPose(c, m));
        world.updateSingleAabb(c.own.get());
        if (!c.trigger) {
            WakeNear(*c.own);
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    if (writeOrderDirty) {
        writeOrder.clear();
        for (auto& b : bodies) {
            writeOrder.push_back(b.get());
        }
        // Parents first: a child's world placement is written through its parent's.
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const PhysicsBody* x, const PhysicsBody* y) { return x->depth < y->depth; });
        writeOrderDirty = false;
    }
    for (PhysicsBody* b : writeOrder) {
        if (!b->component) {
            // Sleeping parts have not moved, and a kinematic part follows its bone, so writing
            // either would gain nothing.
            if (!b->kinematic && b->objectLife.Alive() && b->rb->isActive()) {
                WriteToObject(*b);
            }
            continue;
        }
        // A kinematic body is written only after a MoveBody; otherwise its object is the source of
        // the pose.
        bool moved = b->hasMove || (!b->kinematic && b->rb->isActive());
        b->hasMove = false;
        if (moved) {
            WriteToObject(*b);
            // Read back and not computed, so that it equals what the next step will see if nobody
            // moves the object.
            b->lastMatrix = b->object->GetTransform().LocalToWorld();
        }
    }
}

// Runs after WriteBack, because it reads the object matrices which that has just written.
void PhysicsWorld::Impl::PlaceRidingTriggers() {
    for (auto& b : bodies) {
        for (PhysicsCollider* c : b->triggers) {
            const glm::mat4& m = c->object->GetTransform().LocalToWorld();
            c->lastMatrix = m;
            c->own->setWorldTransform(ColliderPose(*c, m));
        }
    }
}

// Bullet computed its bounds before it moved the bodies. TestTouch reads the stored boxes, so they
// are brought up to the end poses first.
void PhysicsWorld::Impl::UpdateMovedBounds() {
    for (auto& b : bodies) {
        if (!b->kinematic && b->rb->isActive()) {
            world.updateSingleAabb(b->rb.get());
        }
        for (PhysicsCollider* c : b->triggers) {
            world.updateSingleAabb(c->own.get());
        }
    }
}

// Bodies with solids are tested against the triggers, then riding triggers against colliders with
// an object of their own. Solids of other bodies are missing from the second loop because the
// first one covers them.
void PhysicsWorld::Impl::FindTouches() {
    for (auto& record : bodies) {
        PhysicsBody& b = *record;
        if (!b.component) {
            continue;
        }
        if (!b.solids.empty()) {
            for (auto& c : colliders) {
                if (c->own && c->trigger) {
                    TestTouch(*b.rb, b, *c->own, *c);
                }
            }
        }
        for (PhysicsCollider* t : b.triggers) {
            for (auto& c : colliders) {
                // Two riding triggers meet from both sides; test the pair once.
                bool tested = c->trigger && c->body && c->id < t->id;
                if (c->own && c.get() != t && !tested) {
                    TestTouch(*t->own, *t, *c->own, *c);
                }
            }
        }
    }
}

void PhysicsWorld::Impl::TestTouch(btCollisionObject& x, const PhysicsProxy& px, btCollisionObject& y,
                                   const PhysicsProxy& py) {
    const btBroadphaseProxy* hx = x.getBroadphaseHandle();
    const btBroadphaseProxy* hy = y.getBroadphaseHandle();
    // Stored boxes and pair rules cost little and sort out most pairs before the exact contact
    // test.
    if (!TestAabbAgainstAabb2(hx->m_aabbMin, hx->m_aabbMax, hy->m_aabbMin, hy->m_aabbMax) ||
        !TriggerCandidates(px, py)) {
        return;
    }
    TouchCallback callback(*this);
    world.contactPairTest(&x, &y, callback);
}

void PhysicsWorld::Impl::Sweep(PhysicsCollider& c, const btTransform& from, const btTransform& to) {
    SweepCallback callback(*this, c);
    world.convexSweepTest(c.btShape.get(), from, to, callback);
}

// Compares squares to save the root. Rotation is ignored; only the way travelled by the origin
// counts.
bool PhysicsWorld::Impl::MovedFar(const btTransform& from, const btTransform& to, float inner) {
    float limit = SWEEP_SHARE * inner;
    return (to.getOrigin() - from.getOrigin()).length2() > limit * limit;
}

// Finds triggers that a fast collider passed completely within one step, which the test at the end
// poses misses. Short moves are skipped, as the end poses suffice for them.
void PhysicsWorld::Impl::SweepMovingBodies() {
    for (auto& record : bodies) {
        PhysicsBody& b = *record;
        if (!b.component) {
            continue;
        }
        const btTransform& now = b.rb->getWorldTransform();
        btTransform toObject = b.offset.inverse();
        for (PhysicsCollider* c : b.solids) {
            if (MovedFar(b.sweepFrom, now, c->innerRadius)) {
                // Both poses go from the body back to the object and from there to this collider.
                Sweep(*c, b.sweepFrom * toObject * c->local, now * toObject * c->local);
            }
        }
        for (PhysicsCollider* c : b.triggers) {
            const btTransform& cNow = c->own->getWorldTransform();
            if (MovedFar(c->sweepFrom, cNow, c->innerRadius)) {
                Sweep(*c, c->sweepFrom, cNow);
            }
            c->sweepFrom = cNow;
        }
        // Set after the loops, since all solids of the body start from the old value.
        b.sweepFrom = now;
    }
}

void PhysicsWorld::Step(float seconds) {
    // Also turns away NaN, which fails the comparison.
    if (!(seconds > 0.0f)) {
        return;
    }
    Impl& s = *impl_;
    s.CheckColliders();
    // Must come before the push: PushRigidbody relies on the shape of each body matching its list
    // of solids.
    if (s.structureDirty) {
        s.ResolveStructure();
    }
    if (s.refreshAll) {
        // Pairs are filtered when they form: let every pair form again.
        for (auto& c : s.colliders) {
            if (c->own) {
                s.Refresh(*c->own);
            }
        }
        for (auto& b : s.bodies) {
            s.Refresh(*b->rb);
        }
        s.refreshAll = false;
    }
    s.PushBodies();
    s.PushStaticColliders();

    // Zero substeps make Bullet advance by exactly this time in a single step, without saving up
    // or interpolating.
    s.world.stepSimulation(seconds, 0, seconds);

    s.WriteBack();
    s.PlaceRidingTriggers();
    s.UpdateMovedBounds();
    s.FindTouches();
    s.SweepMovingBodies();
    s.triggers.EndStep();
}

void PhysicsWorld::DispatchEvents(World& world) {
    impl_->triggers.Dispatch(world);
}

} // namespace engine
