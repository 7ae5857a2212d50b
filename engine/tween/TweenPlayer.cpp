/*
 * Moves tween records to a given time and writes the values that belong there. Step plays forward:
 * it starts the record once its delay is over, ends the loops passed one by one with their
 * callbacks, then applies the rest of the current loop. Goto places a record at a time without
 * start or end callbacks, which is how sequences rewind and run backwards; sequences call both on
 * their children, so the two recurse. User callbacks may kill the record under way, so methods
 * compare its generation afterwards and return false to make their callers stop.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr double EPSILON = Tweens::TIME_EPSILON;

using QuatValue = TweenValue<glm::quat>;

// q applied `times` times (any real number of times).
glm::quat Power(const glm::quat& q, float times) {
    // A rotation close to none has no dependable axis, so it gives the identity. Otherwise the
    // angle is scaled about the same axis: 90 degrees applied 2 times gives 180.
    const float angle = glm::angle(q);
    if (angle < 1e-7f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(angle * times, glm::axis(q));
}

} // namespace

// False means the record's generation changed while the callback ran, and the caller must not
// touch the record any more. An empty slot counts as success.
bool TweenPlayer::Fire(TweenRecord& record, Slot slot) {
    std::function<void()>& callback = record.*slot;
    if (!callback) {
        return true;
    }
    const uint32_t generation = record.generation;
    // Run a moved-out copy: the callback may replace itself on the record.
    std::function<void()> running = std::move(callback);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly for the test after the run to be reliable.
    callback = nullptr;
    running();
    if (record.generation != generation) {
        return false;
    }
    if (!(record.*slot)) {
        record.*slot = std::move(running);
    }
    return true;
}

// `position` is on the record's own timeline, delay included. With a delay of 0.5, a duration of 1
// and 3 loops, a first step to 3.0 gives 2.5 elapsed: two loops end here, then the third is
// applied at fraction 0.5.
void TweenPlayer::Step(TweenRecord& record, double position) {
    if (!record.Live() || record.finished) {
        return;
    }
    if (!MoveClock(record, position, true)) {
        return;
    }
    const double elapsed = std::max(0.0, position - record.delay);
    const int reached = LoopsReached(record, elapsed);
    bool endedLoop = false;
    // A long frame may pass several loops; ending them singly keeps the callbacks of each. EndLoop
    // returns false after the last loop or when the record is gone, and nothing may follow then.
    while (record.completedLoops < reached) {
        if (!EndLoop(record)) {
            return;
        }
        endedLoop = true;
    }
    const double inLoop = elapsed - record.completedLoops * record.duration;
    // Landing on a loop boundary: the end value just written stands for this
    // frame. A sequence still enters its next pass, whose first callbacks are due now.
    if (endedLoop && inLoop <= EPSILON && record.kind != TweenKind::SEQUENCE) {
        return;
    }
    if (record.kind == TweenKind::SEQUENCE) {
        if (!MovePass(record, record.completedLoops, std::clamp(inLoop, 0.0, record.duration))) {
            return;
        }
    } else {
        Apply(record, record.completedLoops, TweenClock::Fraction(inLoop, record.duration));
    }
    Fire(record, &TweenRecord::onUpdate);
}

void TweenPlayer::Complete(TweenRecord& record) {
    if (!record.Live() || record.finished) {
        return;
    }
    // An endless tween has no finite full length to jump to, so the current loop is made its last:
    // with 4 completed, `loops` becomes 5.
    if (record.loops < 0) {
        record.loops = record.completedLoops + 1;
    }
    Step(record, std::max(record.position, record.FullLength()));
}

void TweenPlayer::Kill(TweenRecord& record) {
    if (!record.Live()) {
        return;
    }
    // Marked before the callback runs, so onKill already finds the tween dead. The callback is
    // moved to a local so that it doesn't depend on the record while running.
    pool_.MarkDead(record);
    if (record.onKill) {
        std::function<void()> callback = std::move(record.onKill);
        record.onKill = nullptr;
        callback();
    }
}

// Skips onKill; used for a child whose linked lifetime has ended.
void TweenPlayer::KillSilently(TweenRecord& record) {
    pool_.MarkDead(record);
}

bool TweenPlayer::MoveClock(TweenRecord& record, double position, bool runCallbacks) {
    // Stored even while the delay runs, so the wait makes progress. The result is false until the
    // start; with a delay of 0.5, position 0.3 only waits.
    record.position = position;
    if (record.started) {
        return true;
    }
    return TweenClock::Started(position, record.delay) && Start(record, runCallbacks);
}

// Runs once per record, when the delay is over, so start values are those of that moment, and
// relative ends are made absolute a single time.
bool TweenPlayer::Start(TweenRecord& record, bool runCallbacks) {
    const uint32_t generation = record.generation;
    // Set before the getter and onStart run, so a step made from inside them does not start the
    // record again.
    record.started = true;
    switch (record.kind) {
    case TweenKind::VECTOR:
        record.start = record.getter();
        if (record.relative) {
            record.end += record.start;
        }
        break;
    case TweenKind::ROTATION:
        record.start = record.getter();
        if (record.relative) {
            // The product applies the offset before the start rotation, so the offset turns about
            // the object's own axes.
            record.end = QuatValue::Pack(QuatValue::Unpack(record.start) * QuatValue::Unpack(record.end));
        }
        break;
    case TweenKind::ROTATION_LOCAL_ADD:
        // The end stays as Euler angles, because Apply scales the angles themselves; a quaternion
        // could not tell a full turn from none.
        record.start = record.getter();
        break;
    case TweenKind::PATH: {
        record.start = record.getter();
        const glm::vec3 origin(record.start);
        if (record.relative) {
            for (glm::vec3& waypoint : record.waypoints) {
                waypoint += origin;
            }
        }
        // The origin goes in after the relative shift, or it would be added to itself. From origin
        // (1,0,0), a relative waypoint (2,0,0) gives the points (1,0,0) and (3,0,0).
        record.waypoints.insert(record.waypoints.begin(), origin);
        record.path.Build(record.waypoints, record.resolution);
        record.end = glm::vec4(record.path.Points().back(), 0.0f);
        break;
    }
    case TweenKind::SEQUENCE:
        // PlayForward stops at the first item not yet due, so it needs time order. std::sort is
        // not stable, so `order` settles equal times.
        std::sort(record.items.begin(), record.items.end(), [](const SequenceItem& a, const SequenceItem& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        break;
    case TweenKind::EMPTY:
        break;
    }
    if (record.generation != generation) {
        return false;
    }
    return runCallbacks ? Fire(record, &TweenRecord::onStart) : true;
}

int TweenPlayer::LoopsReached(const TweenRecord& record, double elapsed) const {
    if (record.duration <= 0.0) {
        // Nothing to wait for: finite loops all end now, endless ones one per step.
        return record.loops < 0 ? record.completedLoops + 1 : record.loops;
    }
    // With a duration of 0.5, 1.2 elapsed gives 2 loops, or 1 if the tween has just one.
    double loops = TweenClock::LoopsIn(elapsed, record.duration);
    if (record.loops >= 0) {
        loops = std::min(loops, static_cast<double>(record.loops));
    }
    // Keeps the cast in range and leaves room for adding one to the loop count without overflow.
    return static_cast<int>(std::min(loops, static_cast<double>(INT_MAX - 1)));
}

// True only when another loop follows and the record is still the same one. The value is first
// brought to the exact end of the loop, even if the frame jumped past it.
bool TweenPlayer::EndLoop(TweenRecord& record) {
    const uint32_t generation = record.generation;
    const int loop = record.completedLoops;
    if (record.kind == TweenKind::SEQUENCE) {
        if (!MovePass(record, loop, record.duration)) {
            return false;
        }
    } else {
        Apply(record, loop, 1.0);
    }
    if (!Fire(record, &TweenRecord::onUpdate)) {
        return false;
    }
    // Counted before the callbacks, so they see the loop that just ended in the completed count.
    ++record.completedLoops;
    if (!Fire(record, &TweenRecord::action) || !Fire(record, &TweenRecord::onStepComplete)) {
        return false;
    }
    if (record.loops >= 0 && record.completedLoops >= record.loops) {
        Finish(record);
        return false;
    }
    if (record.kind == TweenKind::SEQUENCE) {
        BeginPass(record, record.completedLoops);
    }
    // Rewinding a sequence runs its children's update callbacks, which may have killed it.
    return record.generation == generation;
}

void TweenPlayer::Finish(TweenRecord& record) {
    // Set before onComplete, so that completing or stepping the record from inside the callback
    // returns at once.
    record.finished = true;
    record.position = record.FullLength();
    if (!Fire(record, &TweenRecord::onComplete)) {
        return;
    }
    // Inside a sequence a finished record waits to be replayed by the next pass.
    if (record.state == TweenState::ACTIVE) {
        Kill(record);
    }
}

float TweenPlayer::Eased(const TweenRecord& record, float t) const {
    if (!record.useCurve) {
        return Easing::Evaluate(record.ease, t, record.overshoot, record.flashes);
    }
    if (record.curve.Empty()) {
        return t;
    }
    const float first = record.curve.StartTime();
    // Stretches 0..1 over the curve's keys: with keys from 1 to 3, t = 0.25 reads the curve at
    // 1.5.
    return record.curve.Evaluate(first + (record.curve.EndTime() - first) * t);
}

// The loop number sets the direction and the offset. Under YOYO odd loops run backwards, so
// fraction 0.25 is eased as 0.75. Under INCREMENTAL from 0 to 10, loop 2 runs from 20 to 30, so
// eased 0.5 writes 25.
void TweenPlayer::Apply(TweenRecord& record, int loop, double fraction) {
    if (record.kind == TweenKind::EMPTY || record.kind == TweenKind::SEQUENCE || !record.setter) {
        return;
    }
    const bool backward = record.loopType == LoopType::YOYO && loop % 2 == 1;
    const float eased = Eased(record, static_cast<float>(backward ? 1.0 - fraction : fraction));
    const float shift = record.loopType == LoopType::INCREMENTAL ? static_cast<float>(loop) : 0.0f;
    switch (record.kind) {
    case TweenKind::VECTOR: {
        const glm::vec4 change = record.end - record.start;
        const glm::vec4 from = shift == 0.0f ? record.start : record.start + change * shift;
        const glm::vec4 to = shift == 0.0f ? record.end : record.end + change * shift;
        // At exactly 0 or 1 the stored end points are written as they are, free of rounding. An
        // overshooting ease goes beyond them.
        record.setter(eased == 0.0f ? from : eased == 1.0f ? to : from + (to - from) * eased);
        break;
    }
    case TweenKind::ROTATION: {
        glm::quat from = QuatValue::Unpack(record.start);
        glm::quat to = QuatValue::Unpack(record.end);
        if (shift != 0.0f) {
            // The turn of one loop, in the frame of `from`: `from * step` is `to`, so loop 2
            // begins at `from` followed by two such steps.
            const glm::quat step = glm::inverse(from) * to;
            from = from * Power(step, shift);
            to = from * step;
        }
        const glm::quat q = eased == 0.0f ? from : eased == 1.0f ? to : glm::slerp(from, to, eased);
        record.setter(QuatValue::Pack(q));
        break;
    }
    case TweenKind::ROTATION_LOCAL_ADD: {
        const glm::vec3 turn(record.end);
        glm::quat base = QuatValue::Unpack(record.start);
        if (shift != 0.0f) {
            base = base * Transform::FromEuler(turn * shift);
        }
        record.setter(QuatValue::Pack(eased == 0.0f ? base : base * Transform::FromEuler(turn * eased)));
        break;
    }
    case TweenKind::PATH: {
        // The curve is not extended past its ends, so an overshooting ease rests at the end point
        // instead.
        glm::vec3 p = record.path.At(std::clamp(eased, 0.0f, 1.0f));
        if (shift != 0.0f) {
            p += (glm::vec3(record.end) - glm::vec3(record.start)) * shift;
        }
        record.setter(glm::vec4(p, 0.0f));
        break;
    }
    default:
        break;
    }
}

void TweenPlayer::Goto(TweenRecord& record, double position) {
    // An unstarted record goes on even at an equal position, since it may still have to read its
    // start value.
    if (!record.Live() || (record.started && record.position == position)) {
        return;
    }
    const uint32_t generation = record.generation;
    if (!MoveClock(record, position, false)) {
        return;
    }
    const double elapsed = std::max(0.0, position - record.delay);
    int loop;
    double inLoop;
    // The end needs its own case: with 2 loops of 1 s, position 2 would divide into loop 2 at time
    // 0, where the value is that of a start. It becomes loop 1 at its full duration instead.
    if (record.loops >= 0 && position >= record.FullLength() - EPSILON) {
        record.finished = true;
        record.completedLoops = record.loops;
        loop = std::max(record.loops - 1, 0);
        inLoop = record.duration;
    } else {
        // Cleared so that PlayForward, which skips finished children, plays this one again after a
        // rewind.
        record.finished = false;
        loop = record.duration > 0.0 ? static_cast<int>(std::floor(elapsed / record.duration)) : 0;
        if (record.loops > 0) {
            loop = std::min(loop, record.loops - 1);
        }
        record.completedLoops = loop;
        inLoop = elapsed - loop * record.duration;
    }
    if (record.kind == TweenKind::SEQUENCE) {
        PlaceAt(record, IsBackwardPass(record, loop) ? record.duration - inLoop : inLoop);
        if (record.generation != generation) {
            return;
        }
    } else {
        Apply(record, loop, TweenClock::Fraction(inLoop, record.duration));
    }
    Fire(record, &TweenRecord::onUpdate);
}

bool TweenPlayer::IsBackwardPass(const TweenRecord& sequence, int loop) const {
    return sequence.loopType == LoopType::YOYO && loop % 2 == 1;
}

// Backward passes mirror the time: 1 s into a pass of 3 s places the playhead at 2. They go
// through PlaceAt, which runs none of the timeline's own callbacks.
bool TweenPlayer::MovePass(TweenRecord& sequence, int loop, double timeInPass) {
    if (!IsBackwardPass(sequence, loop)) {
        return PlayForward(sequence, timeInPass);
    }
    const uint32_t generation = sequence.generation;
    PlaceAt(sequence, sequence.duration - timeInPass);
    return sequence.generation == generation;
}

bool TweenPlayer::Usable(TweenRecord& child) {
    if (!child.Live()) {
        return false;
    }
    // Checked whenever a sequence is about to move a child, so that a getter or setter is not run
    // after the linked lifetime ended.
    if (!child.link.Alive()) {
        KillSilently(child);
        return false;
    }
    return true;
}

bool TweenPlayer::PlayForward(TweenRecord& sequence, double to) {
    const uint32_t generation = sequence.generation;
    // A started sequence's timeline is frozen, so the items stay put while callbacks run.
    for (SequenceItem& item : sequence.items) {
        if (!TweenClock::Reached(item.at, to)) {
            break;
        }
        if (item.child == SequenceItem::NO_CHILD) {
            if (!item.fired) {
                // Set before the call, so that a nested step of the same sequence cannot fire it
                // twice.
                item.fired = true;
                if (item.callback) {
                    item.callback();
                    if (sequence.generation != generation) {
                        return false;
                    }
                }
            }
            continue;
        }
        TweenRecord& child = pool_.At(item.child);
        // A changed generation means the slot no longer holds the child that was added.
        if (child.generation != item.generation || !Usable(child) || child.finished) {
            continue;
        }
        // The child's own time, held within its slot: for a child at 1 with length 1, a playhead
        // at 2.5 gives 1.0, so it lands on its end however far the frame jumped.
        Step(child, std::clamp(to - item.at, 0.0, item.length));
        if (sequence.generation != generation) {
            return false;
        }
    }
    sequence.local = to;
    return true;
}

void TweenPlayer::PlaceAt(TweenRecord& sequence, double to) {
    const uint32_t generation = sequence.generation;
    // Children past the playhead go back to their start first, latest first,
    // so that when several tween one property the earliest has the last word;
    // then the others take their places in timeline order.
    for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it) {
        if (it->child == SequenceItem::NO_CHILD || it->at <= to) {
            continue;
        }
        TweenRecord& child = pool_.At(it->child);
        // A child that has not started has changed nothing, and starting it here would read its
        // start value too early.
        if (child.generation != it->generation || !Usable(child) || !child.started) {
            continue;
        }
        Goto(child, 0.0);
        if (sequence.generation != generation) {
            return;
        }
    }
    for (SequenceItem& item : sequence.items) {
        if (item.child == SequenceItem::NO_CHILD) {
            // Marked by position without being run. A callback exactly at the playhead stays
            // unfired, so after a rewind to 0 one placed at 0 is still due.
            item.fired = item.at < to;
            continue;
        }
        if (item.at > to) {
            continue;
        }
        TweenRecord& child = pool_.At(item.child);
        if (child.generation != item.generation || !Usable(child)) {
            continue;
        }
        Goto(child, std::clamp(to - item.at, 0.0, item.length));
        if (sequence.generation != generation) {
            return;
        }
    }
    sequence.local = to;
}

// RESTART and INCREMENTAL put the children back to the beginning. A YOYO backward pass starts
// where the forward one ended and fires no callbacks, so nothing is reset; the next forward pass
// finds the children already at 0 and just needs the flags cleared.
void TweenPlayer::BeginPass(TweenRecord& sequence, int loop) {
    if (sequence.loopType != LoopType::YOYO) {
        PlaceAt(sequence, 0.0);
    } else if (IsBackwardPass(sequence, loop)) {
        return;
    }
    for (SequenceItem& item : sequence.items) {
        item.fired = false;
    }
}

} // namespace engine
