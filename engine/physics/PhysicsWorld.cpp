#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// What a Bullet collision object's user pointer leads to.
enum class ProxyKind : uint8_t { COLLIDER, BODY };

struct PhysicsProxy {
    explicit PhysicsProxy(ProxyKind kind) : kind(kind) {}
    ProxyKind kind;
    int layer = 0;
};

// A registered Collider. A solid one under a Rigidbody is a child of that
// body's compound shape; every other one has a collision object of its own.
struct PhysicsCollider : PhysicsProxy {
    PhysicsCollider() : PhysicsProxy(ProxyKind::COLLIDER) {}

    Collider* component = nullptr;
    SceneObject* object = nullptr;
    uint32_t id = 0; // registration order: the order of events
    PhysicsBody* body = nullptr;
    bool attached = false; // placed in the simulation (own object, or listed in body->solids)
    bool shapeDirty = true;

    // The shape as built.
    PhysicsShape shape;
    bool trigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 scale{1.0f};
    float innerRadius = 0.0f;
    std::unique_ptr<btConvexShape> btShape;

    std::unique_ptr<btCollisionObject> own;
    int child = -1;        // index in the body's compound
    btTransform local;     // compound children: placement in the body's frame
    btTransform sweepFrom; // own objects on a body: placement at the end of the last step
    glm::mat4 lastMatrix{std::numeric_limits<float>::quiet_NaN()};
};

// A Bullet rigid body: a Rigidbody's (compound of its solid colliders) or a
// ragdoll part's (one shape, offset from its bone).
struct PhysicsBody : PhysicsProxy {
    PhysicsBody() : PhysicsProxy(ProxyKind::BODY) {}

    Rigidbody* component = nullptr; // null for ragdoll parts
    SceneObject* object = nullptr;
    Lifetime objectLife;
    btTransform offset = btTransform::getIdentity(); // body frame in the object's frame
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rb;
    std::vector<PhysicsCollider*> solids;   // in child order
    std::vector<PhysicsCollider*> triggers; // trigger colliders riding on the body
    bool compoundDirty = false;
    int depth = 0;
    int joints = 0;

    // Settings as applied.
    bool kinematic = false;
    float mass = 1.0f;
    bool gravity = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool freeze = false;
    float innerRadius = 0.0f;
    bool warnedMass = false;

    bool hasMove = false;
    btVector3 moveTarget{0, 0, 0};
    glm::mat4 lastMatrix{std::numeric_limits<float>::quiet_NaN()};
    btTransform sweepFrom;
};

struct PhysicsJoint {
    std::unique_ptr<btTypedConstraint> constraint;
    PhysicsBody* parent = nullptr;
    PhysicsBody* child = nullptr;
};

namespace {

std::vector<PhysicsWorld*>& LiveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

glm::vec3 ScaleOf(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// The rigid part of an object's world matrix (scale and skew dropped).
btTransform PoseOf(const glm::mat4& m) {
    glm::vec3 s = glm::max(ScaleOf(m), glm::vec3(1e-12f));
    glm::mat3 r(glm::vec3(m[0]) / s.x, glm::vec3(m[1]) / s.y, glm::vec3(m[2]) / s.z);
    glm::quat q = glm::normalize(glm::quat_cast(r));
    return btTransform(ToBt(q), ToBt(glm::vec3(m[3])));
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// Scale read back from a matrix written through a quaternion wobbles in the
// last bits; only a real change rebuilds a shape.
bool ScaleChanged(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    glm::vec3 tolerance = 1e-4f * glm::max(glm::abs(a), glm::abs(b)) + 1e-6f;
    return d.x > tolerance.x || d.y > tolerance.y || d.z > tolerance.z;
}

constexpr float MIN_EXTENT = 1e-3f;

std::unique_ptr<btConvexShape> MakeShape(const PhysicsShape& shape, const glm::vec3& scale, float& inner) {
    switch (shape.kind) {
    case ShapeKind::SPHERE: {
        float r = std::max(shape.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), MIN_EXTENT);
        inner = r;
        return std::make_unique<btSphereShape>(r);
    }
    case ShapeKind::CAPSULE: {
        int a = static_cast<int>(shape.axis);
        float along = std::abs(scale[a]);
        float across = MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]);
        float r = std::max(shape.radius * across, MIN_EXTENT);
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
        glm::vec3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(MIN_EXTENT));
        inner = std::min(half.x, std::min(half.y, half.z));
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    }
    inner = MIN_EXTENT;
    return std::make_unique<btSphereShape>(MIN_EXTENT);
}

PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<PhysicsProxy*>(object->getUserPointer());
}
PhysicsProxy* ProxyOf(const btBroadphaseProxy* proxy) {
    return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Trigger pairs are found after the step (FindTouches), and solid pairs need
// something simulated; everything else Bullet would test for nothing.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) {
            return false;
        }
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

} // namespace

struct PhysicsWorld::Impl {
    // Bodies that moved further than this share of their smallest extent in
    // one step are swept against triggers.
    static constexpr float SWEEP_SHARE = 0.5f;
    // Continuous collision: the motion per step that turns it on and the
    // radius of the swept sphere, as shares of the body's smallest extent.
    static constexpr float CCD_THRESHOLD_SHARE = 0.5f;
    static constexpr float CCD_RADIUS_SHARE = 0.8f;
    // Ragdoll limbs are thin but fall slowly; they sweep only when thrown
    // faster than this many units per step (10 units/s at 50 steps/s).
    static constexpr float PART_CCD_MOTION = 0.2f;

    class PairFilter : public btOverlapFilterCallback {
    public:
        explicit PairFilter(Impl& impl) : impl_(impl) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl_.SolidPairAllowed(*ProxyOf(p0), *ProxyOf(p1));
        }

    private:
        Impl& impl_;
    };

    // Collects the colliders of a contact test whose shapes overlap.
    struct TouchCallback : btCollisionWorld::ContactResultCallback {
        explicit TouchCallback(Impl& impl) : impl(impl) {}
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (point.getDistance() >= 0.0f) {
                return 0.0f;
            }
            PhysicsCollider* a = impl.ColliderAt(w0->getCollisionObject(), index0);
            PhysicsCollider* b = impl.ColliderAt(w1->getCollisionObject(), index1);
            if (a && b && impl.TriggerPairAllowed(*a, *b)) {
                impl.AddTouch(*a, *b);
            }
            return 0.0f;
        }
        Impl& impl;
    };

    // Collects every trigger pair on the way of a moving collider (never
    // narrows the sweep down to the first hit).
    struct SweepCallback : btCollisionWorld::ConvexResultCallback {
        SweepCallback(Impl& impl, PhysicsCollider& self) : impl(impl), self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            PhysicsProxy* other = ProxyOf(proxy);
            if (!impl.TriggerCandidates(self, *other)) {
                return false;
            }
            if (other->kind == ProxyKind::COLLIDER) {
                auto* c = static_cast<PhysicsCollider*>(other);
                return c != &self && impl.TriggerPairAllowed(self, *c);
            }
            // A body's solid children only matter to a trigger.
            auto* body = static_cast<PhysicsBody*>(other);
            return self.trigger && body->component && body != self.body;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            PhysicsCollider* hit = impl.ColliderAt(result.m_hitCollisionObject, index);
            if (hit && hit != &self && impl.TriggerPairAllowed(self, *hit)) {
                impl.triggers.SweptTouch(self.id, *self.component, hit->id, *hit->component);
            }
            return 1.0f;
        }
        Impl& impl;
        PhysicsCollider& self;
    };

    explicit Impl(PhysicsWorld& owner) : owner(owner), filter(*this) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(owner.gravity_));
    }

    ~Impl() {
        for (auto& joint : joints) {
            world.removeConstraint(joint->constraint.get());
        }
        joints.clear();
        for (auto& c : colliders) {
            if (c->own) {
                world.removeCollisionObject(c->own.get());
            }
        }
        for (auto& b : bodies) {
            world.removeRigidBody(b->rb.get());
        }
        bodies.clear();
        colliders.clear();
    }

    // ---- Rules -------------------------------------------------------------

    static bool IsTrigger(const PhysicsProxy& p) {
        return p.kind == ProxyKind::COLLIDER && static_cast<const PhysicsCollider&>(p).trigger;
    }
    // The Rigidbody a proxy belongs to (itself for a body), null for static
    // colliders and ragdoll parts.
    static const PhysicsBody* RigidbodyOf(const PhysicsProxy& p) {
        if (p.kind == ProxyKind::COLLIDER) {
            return static_cast<const PhysicsCollider&>(p).body;
        }
        const auto& body = static_cast<const PhysicsBody&>(p);
        return body.component ? &body : nullptr;
    }
    static bool IsPart(const PhysicsProxy& p) {
        return p.kind == ProxyKind::BODY && !static_cast<const PhysicsBody&>(p).component;
    }

    // Solid pairs for Bullet's own contacts; triggers never reach Bullet's
    // pair cache (FindTouches tests them after the step).
    bool SolidPairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const {
        return !IsTrigger(a) && !IsTrigger(b) && owner.LayersCollide(a.layer, b.layer) &&
               (a.kind == ProxyKind::BODY || b.kind == ProxyKind::BODY); // two static colliders never meet
    }

    // Objects whose colliders may trigger each other.
    bool TriggerCandidates(const PhysicsProxy& a, const PhysicsProxy& b) const {
        if (!(IsTrigger(a) || IsTrigger(b)) || IsPart(a) || IsPart(b) ||
            !owner.LayersCollide(a.layer, b.layer)) {
            return false;
        }
        const PhysicsBody* ba = RigidbodyOf(a);
        const PhysicsBody* bb = RigidbodyOf(b);
        return (ba || bb) && ba != bb;
    }

    bool TriggerPairAllowed(const PhysicsCollider& a, const PhysicsCollider& b) const {
        return (a.trigger || b.trigger) && (a.body || b.body) && a.body != b.body &&
               owner.LayersCollide(a.layer, b.layer);
    }

    PhysicsCollider* ColliderAt(const btCollisionObject* object, int index) const {
        PhysicsProxy* p = ProxyOf(object);
        if (p->kind == ProxyKind::COLLIDER) {
            return static_cast<PhysicsCollider*>(p);
        }
        auto* body = static_cast<PhysicsBody*>(p);
        if (!body->component || body->solids.empty()) {
            return nullptr;
        }
        if (index < 0 || index >= static_cast<int>(body->solids.size())) {
            return body->solids.size() == 1 ? body->solids[0] : nullptr;
        }
        return body->solids[index];
    }

    void AddTouch(PhysicsCollider& a, PhysicsCollider& b) {
        triggers.Touch(a.id, *a.component, b.id, *b.component);
    }

    // ---- Placement ---------------------------------------------------------

    btTransform ColliderPose(const PhysicsCollider& c, const glm::mat4& m) const {
        return PoseOf(m) * btTransform(btQuaternion::getIdentity(), ToBt(c.center * c.scale));
    }

    btTransform ObjectPoseOf(const PhysicsBody& b) const {
        return PoseOf(b.object->GetTransform().LocalToWorld()) * b.offset;
    }

    void WriteToObject(PhysicsBody& b) {
        btTransform pose = b.rb->getWorldTransform() * b.offset.inverse();
        Transform& t = b.object->GetTransform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(ToGlm(pose.getRotation()));
    }

    void Teleport(PhysicsBody& b, const btTransform& pose) {
        b.rb->setWorldTransform(pose);
        b.rb->setInterpolationWorldTransform(pose);
        if (!b.kinematic) {
            b.rb->activate(true);
        }
        world.updateSingleAabb(b.rb.get());
    }

    // Sleeping bodies do not notice a collider that moved or vanished under them.
    void WakeNear(const btCollisionObject& object) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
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

    // ---- Bodies ------------------------------------------------------------

    btVector3 Inertia(const PhysicsBody& b) const {
        btVector3 inertia(0, 0, 0);
        if (b.component) {
            if (b.solids.size() == 1) {
                b.solids[0]->btShape->calculateLocalInertia(b.mass, inertia);
            } else if (!b.solids.empty()) {
                b.shape->calculateLocalInertia(b.mass, inertia);
            } else {
                float i = 0.1f * b.mass; // a ball of radius 0.5
                inertia.setValue(i, i, i);
            }
        } else {
            b.shape->calculateLocalInertia(b.mass, inertia);
        }
        return inertia;
    }

    // Applies mode and settings; a body changing between kinematic and
    // dynamic must be out of the world while this runs (see Reconfigure).
    void Configure(PhysicsBody& b) {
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
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(!b.kinematic && b.gravity ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
        rb.setDamping(b.linearDamping, b.angularDamping);
        rb.setAngularFactor(b.freeze ? 0.0f : 1.0f);
        rb.updateInertiaTensor();
    }

    void ApplyCcd(PhysicsBody& b) {
        if (b.kinematic || b.innerRadius <= 0.0f) {
            b.rb->setCcdMotionThreshold(0.0f);
            return;
        }
        float threshold = CCD_THRESHOLD_SHARE * b.innerRadius;
        b.rb->setCcdMotionThreshold(b.component ? threshold : std::max(threshold, PART_CCD_MOTION));
        b.rb->setCcdSweptSphereRadius(CCD_RADIUS_SHARE * b.innerRadius);
    }

    // Kinematic and dynamic bodies are filtered and solved differently from
    // the moment they are added, so a body changing mode leaves the world and
    // comes back.
    void Reconfigure(PhysicsBody& b, bool kinematic) {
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
            b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
        }
        world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    void ReadSettings(PhysicsBody& b) {
        Rigidbody& c = *b.component;
        float mass = c.mass;
        if (!(mass > 0.0f)) {
            if (!b.warnedMass) {
                Log::Write("physics: Rigidbody on '" + b.object->Name() + "' has mass " +
                           std::to_string(c.mass) + "; using 1");
                b.warnedMass = true;
            }
            mass = 1.0f;
        }
        float linear = 1.0f - std::exp(-std::max(c.drag, 0.0f));
        float angular = 1.0f - std::exp(-std::max(c.angularDrag, 0.0f));
        if (c.isKinematic != b.kinematic) {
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
            if (freezeNow) {
                b.rb->setAngularVelocity(btVector3(0, 0, 0));
            }
            if (!b.kinematic) {
                b.rb->activate(true);
            }
        }
    }

    PhysicsBody& NewBody(SceneObject& object, std::unique_ptr<btCollisionShape> shape) {
        auto body = std::make_unique<PhysicsBody>();
        PhysicsBody& b = *body;
        b.object = &object;
        b.objectLife = object.GetLifetime();
        b.layer = object.Layer();
        for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
            ++b.depth;
        }
        b.shape = std::move(shape);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.shape.get());
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(static_cast<PhysicsProxy*>(&b));
        bodies.push_back(std::move(body));
        writeOrderDirty = true;
        return b;
    }

    void AddToWorld(PhysicsBody& b) {
        btTransform pose = ObjectPoseOf(b);
        b.rb->setWorldTransform(pose);
        b.rb->setInterpolationWorldTransform(pose);
        b.sweepFrom = pose;
        b.lastMatrix = b.object->GetTransform().LocalToWorld();
        Configure(b);
        world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    // Bullet clamps fast motion (continuous collision) only for convex
    // bodies, so a body of one collider takes that collider's shape, its frame
    // at the collider's centre; more colliders make a compound around the
    // object's origin.
    void RebuildShape(PhysicsBody& b) {
        std::sort(b.solids.begin(), b.solids.end(),
                  [](const PhysicsCollider* x, const PhysicsCollider* y) { return x->id < y->id; });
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
            b.shape.reset();
        } else {
            auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
            for (size_t i = 0; i < b.solids.size(); ++i) {
                PhysicsCollider& c = *b.solids[i];
                c.child = static_cast<int>(i);
                compound->addChildShape(c.local, c.btShape.get());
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
        if (b.rb->getBroadphaseHandle()) {
            // Cached contact algorithms still point at the old children.
            world.getPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &dispatcher);
            world.updateSingleAabb(b.rb.get());
        }
    }

    // ---- Colliders ---------------------------------------------------------

    PhysicsBody* FindBody(const PhysicsCollider& c) const {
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

    btTransform LocalInBody(const PhysicsCollider& c, const PhysicsBody& b) const {
        btTransform centre(btQuaternion::getIdentity(), ToBt(c.center * c.scale));
        if (c.object == b.object) {
            return centre;
        }
        return PoseOf(b.object->GetTransform().LocalToWorld()).inverse() *
               PoseOf(c.object->GetTransform().LocalToWorld()) * centre;
    }

    void Detach(PhysicsCollider& c) {
        if (!c.attached) {
            return;
        }
        PhysicsBody* b = c.body;
        if (c.own) {
            if (!c.trigger) {
                WakeNear(*c.own);
            }
            world.removeCollisionObject(c.own.get());
            c.own.reset();
            if (b) {
                std::erase(b->triggers, &c);
            }
        } else if (b) {
            std::erase(b->solids, &c);
            RebuildShape(*b);
        }
        c.body = nullptr;
        c.child = -1;
        c.attached = false;
    }

    void Attach(PhysicsCollider& c, PhysicsBody* b) {
        Collider& component = *c.component;
        const glm::mat4& m = c.object->GetTransform().LocalToWorld();
        glm::vec3 scale = ScaleOf(m);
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

    void ResolveStructure() {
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

    void Refresh(btCollisionObject& object) {
        if (object.getBroadphaseHandle()) {
            world.refreshBroadphaseProxy(&object);
        }
    }

    // ---- The step ----------------------------------------------------------

    // Notices what game code changed on colliders since the last step.
    void CheckColliders() {
        for (auto& record : colliders) {
            PhysicsCollider& c = *record;
            const Collider& component = *c.component;
            if (component.isTrigger != c.trigger || component.center != c.center ||
                component.Shape() != c.shape) {
                c.shapeDirty = true;
            }
            const glm::mat4& m = c.object->GetTransform().LocalToWorld();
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
                    Refresh(*c.body->rb);
                }
            }
        }
    }

    void PushBodies() {
        for (auto& record : bodies) {
            PhysicsBody& b = *record;
            if (b.component) {
                ReadSettings(b);
                PushRigidbody(b);
            } else if (b.objectLife.Alive() && b.kinematic) {
                b.rb->setWorldTransform(ObjectPoseOf(b));
            }
            if (b.objectLife.Alive() && b.object->Layer() != b.layer) {
                b.layer = b.object->Layer();
                Refresh(*b.rb);
            }
        }
    }

    void PushRigidbody(PhysicsBody& b) {
        const glm::mat4& m = b.object->GetTransform().LocalToWorld();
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
            if (b.solids.size() == 1) {
                btTransform objectPose = b.rb->getWorldTransform() * b.offset.inverse();
                b.offset = local;
                b.rb->setWorldTransform(objectPose * local);
            } else {
                static_cast<btCompoundShape*>(b.shape.get())->updateChildTransform(c->child, local, false);
                moved = true;
            }
        }
        if (moved) {
            static_cast<btCompoundShape*>(b.shape.get())->recalculateLocalAabb();
        }
    }

    void PushStaticColliders() {
        for (auto& record : colliders) {
            PhysicsCollider& c = *record;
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

    void WriteBack() {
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
                if (!b->kinematic && b->objectLife.Alive() && b->rb->isActive()) {
                    WriteToObject(*b);
                }
                continue;
            }
            bool moved = b->hasMove || (!b->kinematic && b->rb->isActive());
            b->hasMove = false;
            if (moved) {
                WriteToObject(*b);
                b->lastMatrix = b->object->GetTransform().LocalToWorld();
            }
        }
    }

    void PlaceRidingTriggers() {
        for (auto& b : bodies) {
            for (PhysicsCollider* c : b->triggers) {
                const glm::mat4& m = c->object->GetTransform().LocalToWorld();
                c->lastMatrix = m;
                c->own->setWorldTransform(ColliderPose(*c, m));
            }
        }
    }

    // After the step only simulated bodies and the triggers riding on them
    // have moved. (A full refresh and broadphase pass would cost more: the
    // broadphase retires proxies left alone for two passes to its static
    // tree and takes them back expensively.)
    void UpdateMovedBounds() {
        for (auto& b : bodies) {
            if (!b->kinematic && b->rb->isActive()) {
                world.updateSingleAabb(b->rb.get());
            }
            for (PhysicsCollider* c : b->triggers) {
                world.updateSingleAabb(c->own.get());
            }
        }
    }

    // Only pairs with a Rigidbody can enter, so the few bodies are tested
    // against the many triggers: each body's solid shape against every
    // trigger, and each trigger riding on a body against every collider
    // object. Pairs of two bodies' solids never trigger.
    void FindTouches() {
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

    void TestTouch(btCollisionObject& x, const PhysicsProxy& px, btCollisionObject& y,
                   const PhysicsProxy& py) {
        const btBroadphaseProxy* hx = x.getBroadphaseHandle();
        const btBroadphaseProxy* hy = y.getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(hx->m_aabbMin, hx->m_aabbMax, hy->m_aabbMin, hy->m_aabbMax) ||
            !TriggerCandidates(px, py)) {
            return;
        }
        TouchCallback callback(*this);
        world.contactPairTest(&x, &y, callback);
    }

    void Sweep(PhysicsCollider& c, const btTransform& from, const btTransform& to) {
        SweepCallback callback(*this, c);
        world.convexSweepTest(c.btShape.get(), from, to, callback);
    }

    static bool MovedFar(const btTransform& from, const btTransform& to, float inner) {
        float limit = SWEEP_SHARE * inner;
        return (to.getOrigin() - from.getOrigin()).length2() > limit * limit;
    }

    void SweepMovingBodies() {
        for (auto& record : bodies) {
            PhysicsBody& b = *record;
            if (!b.component) {
                continue;
            }
            const btTransform& now = b.rb->getWorldTransform();
            btTransform toObject = b.offset.inverse();
            for (PhysicsCollider* c : b.solids) {
                if (MovedFar(b.sweepFrom, now, c->innerRadius)) {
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
            b.sweepFrom = now;
        }
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    FilteringDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<PhysicsCollider>> colliders; // by id
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<std::unique_ptr<PhysicsJoint>> joints;
    std::vector<PhysicsBody*> writeOrder;
    bool writeOrderDirty = true;
    bool structureDirty = false;
    bool refreshAll = false;
    uint32_t nextId = 1;

    TriggerTracker triggers;
};

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(layerMask_), std::end(layerMask_), ~0u);
    impl_ = std::make_unique<Impl>(*this);
    LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(LiveWorlds(), this);
    life_.End();
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (auto& b : impl_->bodies) {
        if (!b->kinematic && b->gravity) {
            b->rb->setGravity(ToBt(gravity));
            b->rb->activate(true);
        }
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    FRUTTY_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32, "render layers are 0..31");
    if (LayersCollide(a, b) == collide) {
        return;
    }
    if (collide) {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
    impl_->refreshAll = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (layerMask_[a] >> b) & 1u;
}

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    Impl& s = *impl_;
    s.CheckColliders();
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

int PhysicsWorld::PendingEvents() const {
    return impl_->triggers.Pending();
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

int PhysicsWorld::JointCount() const {
    return static_cast<int>(impl_->joints.size());
}

// ---- Colliders -------------------------------------------------------------

PhysicsCollider* PhysicsWorld::AddCollider(Collider& collider) {
    auto record = std::make_unique<PhysicsCollider>();
    record->component = &collider;
    record->object = &collider.Object();
    record->id = impl_->nextId++;
    record->layer = record->object->Layer();
    PhysicsCollider* raw = record.get();
    impl_->colliders.push_back(std::move(record));
    impl_->structureDirty = true;
    return raw;
}

void PhysicsWorld::RemoveCollider(PhysicsCollider* record) {
    impl_->Detach(*record);
    std::erase_if(impl_->colliders, [record](const auto& c) { return c.get() == record; });
}

// ---- Rigidbodies -----------------------------------------------------------

PhysicsBody* PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    Impl& s = *impl_;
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
        s.world.removeCollisionObject(c->own.get());
        c->own.reset();
        c->body = nullptr;
        c->attached = false;
    }
    s.world.removeRigidBody(b.rb.get());
    s.WakeNear(*b.rb);
    std::erase_if(s.bodies, [record](const auto& p) { return p.get() == record; });
    s.writeOrderDirty = true;
    s.structureDirty = true;
}

glm::vec3 PhysicsWorld::LinearVelocity(const PhysicsBody* record) const {
    return ToGlm(record->rb->getLinearVelocity());
}

void PhysicsWorld::SetLinearVelocity(PhysicsBody* record, const glm::vec3& velocity) {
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
    s.Teleport(*record, btTransform(ToBt(glm::normalize(rotation)), ToBt(position)) * record->offset);
    s.WriteToObject(*record);
    record->lastMatrix = record->object->GetTransform().LocalToWorld();
    record->hasMove = false;
}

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
    ++parent->joints;
    ++child->joints;
    // Linked bodies overlap at the joint and must not push each other apart.
    impl_->world.addConstraint(joint->constraint.get(), true);
    PhysicsJoint* raw = joint.get();
    impl_->joints.push_back(std::move(joint));
    return raw;
}

void PhysicsWorld::RemoveJoint(PhysicsJoint* joint) {
    impl_->world.removeConstraint(joint->constraint.get());
    --joint->parent->joints;
    --joint->child->joints;
    std::erase_if(impl_->joints, [joint](const auto& j) { return j.get() == joint; });
}

} // namespace engine
