#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class World;

// Turns the collider pairs found touching at each physics step into trigger
// enters: a pair enters when it touches at this step and did not at the one
// before. Colliders are known by their registration number, which also orders
// the enters. Allocates nothing once its lists have grown to the scene.
class TriggerTracker {
public:
    TriggerTracker();

    // A pair whose shapes overlap at the end of the step.
    void Touch(uint32_t idA, Collider& a, uint32_t idB, Collider& b);
    // A pair met on the way of a sweep. A sweep also meets what it set out
    // touching, so a pair that touched at the last step only goes on touching
    // if it still overlaps at the end of this one.
    void SweptTouch(uint32_t idA, Collider& a, uint32_t idB, Collider& b);
    // Ends the step: queues the enters and keeps the step's pairs for the next.
    void EndStep();

    int Pending() const { return static_cast<int>(queue_.size()); }
    // Sends each queued enter to the components of both objects (the lower
    // registration number first), skipping a pair when either collider left
    // the simulation, was disabled or its object deactivated or queued for
    // destruction since the step.
    void Dispatch(World& world);

private:
    struct Pair {
        uint64_t key; // lower id in the high half
        Collider* a;
        Collider* b;
        bool operator<(const Pair& other) const { return key < other.key; }
    };
    struct Enter {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    static Pair MakePair(uint32_t idA, Collider& a, uint32_t idB, Collider& b);

    std::vector<Pair> touching_; // this step, unordered until EndStep
    std::vector<Pair> previous_; // the last step's, sorted
    std::vector<Enter> queue_;
    std::vector<Enter> dispatching_;
};

} // namespace engine
