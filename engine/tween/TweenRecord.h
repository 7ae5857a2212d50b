#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

// What a record animates.
enum class TweenKind : uint8_t {
    EMPTY,              // no value: delayed calls and timers
    VECTOR,             // 1 to 4 floats, linear between start and end
    ROTATION,           // quaternion, shortest way
    ROTATION_LOCAL_ADD, // start quaternion times the Euler angles in `end`, scaled by progress
    PATH,               // Catmull-Rom curve from the start position through the waypoints
    SEQUENCE,           // a timeline of other records
};

enum class TweenState : uint8_t {
    FREE,   // in the free list
    ACTIVE, // top level: updated by the facility
    NESTED, // inside a sequence: driven by it
    DEAD,   // killed or finished; released at the end of the next Update
};

// One entry of a sequence's timeline: a child record or a callback.
struct SequenceItem {
    static constexpr uint32_t NO_CHILD = UINT32_MAX;

    double at = 0.0;     // seconds from the sequence's start
    double length = 0.0; // the child's delay and all its loops
    uint32_t child = NO_CHILD;
    uint32_t generation = 0; // the child's, to tell it from a later record in its slot
    uint32_t order = 0;      // insertion order, breaks ties between equal `at`
    std::function<void()> callback;
    bool fired = false; // in the current forward pass
};

// The state of one tween, delayed call or sequence. Plain data owned by
// TweenPool; records are reused, and their vectors keep their capacity.
struct TweenRecord {
    static constexpr uint32_t NONE = UINT32_MAX;

    uint32_t self = NONE; // own index in the pool
    uint32_t generation = 1;
    TweenState state = TweenState::FREE;
    TweenKind kind = TweenKind::EMPTY;
    uint32_t parent = NONE; // the sequence of a nested record

    // Clock: `position` runs from 0 (creation) through the delay and the loops.
    double delay = 0.0;
    double duration = 0.0; // one loop
    double position = 0.0;
    int loops = 1; // -1: forever
    int completedLoops = 0;
    LoopType loopType = LoopType::RESTART;
    bool started = false;
    bool finished = false;
    bool playing = true;
    bool unscaled = false;
    bool relative = false;

    Ease ease = Ease::OUT_QUAD;
    float overshoot = Easing::DEFAULT_OVERSHOOT;
    int flashes = Easing::DEFAULT_FLASHES;
    bool useCurve = false;
    Curve curve;

    // Values, packed as in TweenValue. `end` is resolved (relative applied) at start.
    int components = 0;
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    std::vector<glm::vec3> waypoints; // PATH: the points after the start
    int resolution = CatmullRomPath::DEFAULT_RESOLUTION;
    CatmullRomPath path;

    std::function<void()> action; // a delayed call's callback, at the end of each loop
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    Lifetime link;
    const void* target = nullptr;

    // SEQUENCE: the timeline, sorted by (at, order) when the sequence starts.
    std::vector<SequenceItem> items;
    double cursor = 0.0;    // the end of everything added so far
    double lastStart = 0.0; // where the last added tween starts (for Join)
    double local = 0.0;     // playhead within the current pass

    bool Live() const { return state == TweenState::ACTIVE || state == TweenState::NESTED; }
    // Delay plus all loops; infinite when looping forever.
    double FullLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
    }
};

} // namespace engine
