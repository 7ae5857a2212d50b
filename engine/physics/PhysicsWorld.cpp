/*
 * Keeps the list of live worlds, from which components pick the newest, and the settings that hold
 * for a whole world. The records and Bullet objects live in Impl, created and freed with the
 * world. Setters store the new value here, then carry it to Impl by updating bodies or raising a
 * flag.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

std::vector<PhysicsWorld*>& LiveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(layerMask_), std::end(layerMask_), ~0u);
    impl_ = std::make_unique<Impl>(*this);
    LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Leaving the list and ending the lifetime come before Impl is freed, so neither Current() nor
    // a lifetime watch leads to records that are gone.
    std::erase(LiveWorlds(), this);
    life_.End();
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

PhysicsWorld* PhysicsWorld::CurrentFor(const char* kind, const SceneObject& first) {
    PhysicsWorld* physics = Current();
    static std::set<std::string, std::less<>> logged;
    if (!physics && logged.insert(kind).second) {
        Log::Write(std::string("physics: no PhysicsWorld exists; ") + kind + " (first on '" + first.Name() +
                   "') stay out of the simulation");
    }
    return physics;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet passes a new world gravity only to bodies that are awake; a sleeping one would keep
    // the old value and stay at rest, so it is set and woken here.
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
        // Both masks change together to keep the lookup symmetric: layers 3 and 5 set bit 5 of
        // mask 3 and bit 3 of mask 5.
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

} // namespace engine
