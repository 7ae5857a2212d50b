/*
 * Finds pairs that began touching by comparing this step's sorted pairs with the last step's.
 * Touch and SweptTouch collect, EndStep compares and queues the new pairs, and Dispatch delivers
 * them later. SweptTouch searches previous_ by bisection, so it relies on the order EndStep leaves
 * there.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

TriggerTracker::TriggerTracker() {
    touching_.reserve(64);
    previous_.reserve(64);
    queue_.reserve(32);
    dispatching_.reserve(32);
}

TriggerTracker::Pair TriggerTracker::MakePair(uint32_t idA, Collider& a, uint32_t idB, Collider& b) {
    // Ids 7 and 3 give the key 3 * 2^32 + 7 in either argument order, so a pair reported both ways
    // counts once.
    if (idA < idB) {
        return {(static_cast<uint64_t>(idA) << 32) | idB, &a, &b};
    }
    return {(static_cast<uint64_t>(idB) << 32) | idA, &b, &a};
}

void TriggerTracker::Touch(uint32_t idA, Collider& a, uint32_t idB, Collider& b) {
    touching_.push_back(MakePair(idA, a, idB, b));
}

void TriggerTracker::SweptTouch(uint32_t idA, Collider& a, uint32_t idB, Collider& b) {
    Pair pair = MakePair(idA, a, idB, b);
    if (!std::binary_search(previous_.begin(), previous_.end(), pair)) {
        touching_.push_back(pair);
    }
}

void TriggerTracker::EndStep() {
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    touching_.end());
    // Both lists ascend by key, so one forward walk is enough. With old keys {2, 5} and new keys
    // {2, 4}, 2 is matched, while 4 stops at 5 and is queued.
    auto old = previous_.begin();
    for (const Pair& pair : touching_) {
        while (old != previous_.end() && old->key < pair.key) {
            ++old;
        }
        if (old == previous_.end() || old->key != pair.key) {
            queue_.push_back({pair.a, pair.b});
        }
    }
    // Only the keys of the kept pairs are read later, so their collider pointers may go stale.
    previous_.swap(touching_);
    touching_.clear();
}

void TriggerTracker::Dispatch(World& world) {
    // Handlers may step nothing, but keep the queue they could refill apart.
    dispatching_.swap(queue_);
    auto live = [](const Collider* c) {
        return c && c->InSimulation() && c->ActiveAndEnabled() && !c->Object().IsDestroying();
    };
    for (const Enter& e : dispatching_) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!live(a) || !live(b)) {
            continue;
        }
        world.DispatchTriggerEnter(a->Object(), *b);
        world.DispatchTriggerEnter(b->Object(), *a);
    }
    dispatching_.clear();
}

} // namespace engine
