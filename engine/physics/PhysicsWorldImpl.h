// The physics world's own records and its Bullet side, shared by the files
// that implement PhysicsWorld (rules, placement, bodies, colliders, the step).
// Only engine/physics includes it.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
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

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline glm::vec3 ScaleOf(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// The rigid part of an object's world matrix (scale and skew dropped).
inline btTransform PoseOf(const glm::mat4& m) {
    glm::vec3 s = glm::max(ScaleOf(m), glm::vec3(1e-12f));
    glm::mat3 r(glm::vec3(m[0]) / s.x, glm::vec3(m[1]) / s.y, glm::vec3(m[2]) / s.z);
    glm::quat q = glm::normalize(glm::quat_cast(r));
    return btTransform(ToBt(q), ToBt(glm::vec3(m[3])));
}

inline float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// Scale read back from a matrix written through a quaternion wobbles in the
// last bits; only a real change rebuilds a shape.
inline bool ScaleChanged(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    glm::vec3 tolerance = 1e-4f * glm::max(glm::abs(a), glm::abs(b)) + 1e-6f;
    return d.x > tolerance.x || d.y > tolerance.y || d.z > tolerance.z;
}

// A convex shape of `shape` at `scale`; `inner` receives its smallest
// half-extent (how far it may move in a step before it must be swept).
std::unique_ptr<btConvexShape> MakeShape(const PhysicsShape& shape, const glm::vec3& scale, float& inner);

inline PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<PhysicsProxy*>(object->getUserPointer());
}
inline PhysicsProxy* ProxyOf(const btBroadphaseProxy* proxy) {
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

    static bool IsTrigger(const PhysicsProxy& p);
    // The Rigidbody a proxy belongs to (itself for a body), null for static
    // colliders and ragdoll parts.
    static const PhysicsBody* RigidbodyOf(const PhysicsProxy& p);
    static bool IsPart(const PhysicsProxy& p);

    // Solid pairs for Bullet's own contacts; triggers never reach Bullet's
    // pair cache (FindTouches tests them after the step).
    bool SolidPairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const;

    // Objects whose colliders may trigger each other.
    bool TriggerCandidates(const PhysicsProxy& a, const PhysicsProxy& b) const;

    bool TriggerPairAllowed(const PhysicsCollider& a, const PhysicsCollider& b) const;

    PhysicsCollider* ColliderAt(const btCollisionObject* object, int index) const;

    void AddTouch(PhysicsCollider& a, PhysicsCollider& b);

    // ---- Placement ---------------------------------------------------------

    btTransform ColliderPose(const PhysicsCollider& c, const glm::mat4& m) const;

    btTransform ObjectPoseOf(const PhysicsBody& b) const;

    void WriteToObject(PhysicsBody& b);

    void Teleport(PhysicsBody& b, const btTransform& pose);

    // Sleeping bodies do not notice a collider that moved or vanished under them.
    void WakeNear(const btCollisionObject& object);

    // ---- Bodies ------------------------------------------------------------

    btVector3 Inertia(const PhysicsBody& b) const;

    // Applies mode and settings; a body changing between kinematic and
    // dynamic must be out of the world while this runs (see Reconfigure).
    void Configure(PhysicsBody& b);

    void ApplyCcd(PhysicsBody& b);

    // Kinematic and dynamic bodies are filtered and solved differently from
    // the moment they are added, so a body changing mode leaves the world and
    // comes back.
    void Reconfigure(PhysicsBody& b, bool kinematic);

    void ReadSettings(PhysicsBody& b);

    PhysicsBody& NewBody(SceneObject& object, std::unique_ptr<btCollisionShape> shape);

    void AddToWorld(PhysicsBody& b);

    // Bullet clamps fast motion (continuous collision) only for convex
    // bodies, so a body of one collider takes that collider's shape, its frame
    // at the collider's centre; more colliders make a compound around the
    // object's origin.
    void RebuildShape(PhysicsBody& b);

    // ---- Colliders ---------------------------------------------------------

    PhysicsBody* FindBody(const PhysicsCollider& c) const;

    btTransform LocalInBody(const PhysicsCollider& c, const PhysicsBody& b) const;

    void Detach(PhysicsCollider& c);

    void Attach(PhysicsCollider& c, PhysicsBody* b);

    void ResolveStructure();

    void Refresh(btCollisionObject& object);

    // ---- The step ----------------------------------------------------------

    // Notices what game code changed on colliders since the last step.
    void CheckColliders();

    void PushBodies();

    void PushRigidbody(PhysicsBody& b);

    void PushStaticColliders();

    void WriteBack();

    void PlaceRidingTriggers();

    // After the step only simulated bodies and the triggers riding on them
    // have moved. (A full refresh and broadphase pass would cost more: the
    // broadphase retires proxies left alone for two passes to its static
    // tree and takes them back expensively.)
    void UpdateMovedBounds();

    // Only pairs with a Rigidbody can enter, so the few bodies are tested
    // against the many triggers: each body's solid shape against every
    // trigger, and each trigger riding on a body against every collider
    // object. Pairs of two bodies' solids never trigger.
    void FindTouches();

    void TestTouch(btCollisionObject& x, const PhysicsProxy& px, btCollisionObject& y,
                   const PhysicsProxy& py);

    void Sweep(PhysicsCollider& c, const btTransform& from, const btTransform& to);

    static bool MovedFar(const btTransform& from, const btTransform& to, float inner);

    void SweepMovingBodies();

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

} // namespace engine
