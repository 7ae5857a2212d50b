// Which pairs Bullet tests, which pairs may trigger, and the touches they report.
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

// Decides which pairs may collide, which may count as a trigger touch, and which collider a Bullet
// contact belongs to. The rules work at two levels: on proxies, where a body stands for all of its
// solids, and then on the two colliders actually hit. ColliderAt leads from the first level to the
// second, and AddTouch hands the result to the trigger record.
bool PhysicsWorld::Impl::IsTrigger(const PhysicsProxy& p) {
    return p.kind == ProxyKind::COLLIDER && static_cast<const PhysicsCollider&>(p).trigger;
}

// Null for a ragdoll part and for a collider that stands on its own.
const PhysicsBody* PhysicsWorld::Impl::RigidbodyOf(const PhysicsProxy& p) {
    if (p.kind == ProxyKind::COLLIDER) {
        return static_cast<const PhysicsCollider&>(p).body;
    }
    const auto& body = static_cast<const PhysicsBody&>(p);
    return body.component ? &body : nullptr;
}

bool PhysicsWorld::Impl::IsPart(const PhysicsProxy& p) {
    return p.kind == ProxyKind::BODY && !static_cast<const PhysicsBody&>(p).component;
}

bool PhysicsWorld::Impl::SolidPairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const {
    return !IsTrigger(a) && !IsTrigger(b) && owner.LayersCollide(a.layer, b.layer) &&
           (a.kind == ProxyKind::BODY || b.kind == ProxyKind::BODY); // two static colliders never meet
}

// A cheap test before any geometry. At least one side needs a Rigidbody, and the two must differ,
// so a trigger never reports the solids of its own body. Parts take no part in triggers.
bool PhysicsWorld::Impl::TriggerCandidates(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (!(IsTrigger(a) || IsTrigger(b)) || IsPart(a) || IsPart(b) || !owner.LayersCollide(a.layer, b.layer)) {
        return false;
    }
    const PhysicsBody* ba = RigidbodyOf(a);
    const PhysicsBody* bb = RigidbodyOf(b);
    return (ba || bb) && ba != bb;
}

bool PhysicsWorld::Impl::TriggerPairAllowed(const PhysicsCollider& a, const PhysicsCollider& b) const {
    return (a.trigger || b.trigger) && (a.body || b.body) && a.body != b.body &&
           owner.LayersCollide(a.layer, b.layer);
}

// The index is the child number in a compound. With three solids, 2 gives the third and -1 gives
// null; with one solid there is no compound, so an index out of range still means that solid.
// Ragdoll parts give null.
PhysicsCollider* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* object, int index) const {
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

void PhysicsWorld::Impl::AddTouch(PhysicsCollider& a, PhysicsCollider& b) {
    triggers.Touch(a.id, *a.component, b.id, *b.component);
}

} // namespace engine
