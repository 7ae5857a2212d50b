/*
 * Creates tweens, steps them once per frame and kills them singly, by target or all together. The
 * Transform shortcuts wrap a getter and a setter, and the Create methods store such a pair in a
 * pooled record and return a handle made of facility id, index and generation. Update walks the
 * top-level list, lets a TweenPlayer advance the records and compacts the pool last, so records
 * killed by callbacks stay in place during the walk. BeginFrame, when called before Update, marks
 * which records are old enough to be stepped.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Live facilities by id, so a handle can tell whether its facility still
// exists without holding a pointer that could dangle.
struct Registered {
    uint32_t id;
    Tweens* tweens;
};

// A function-local static is built on first use, so a facility created during static
// initialization finds it ready. It is also destroyed after such a facility, whose destructor
// still needs it.
std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

// Ids count up and are not handed back, so a handle of a destroyed facility does not resolve to a
// newer one.
uint32_t nextFacilityId = 1;

// Negative input becomes 0, and so does NaN, because the comparison with NaN is false.
float Seconds(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

Tweens::Tweens() : pool_(std::make_unique<TweenPool>()), id_(nextFacilityId++) {
    Registry().push_back({id_, this});
}

Tweens::~Tweens() {
    std::erase_if(Registry(), [this](const Registered& entry) { return entry.id == id_; });
}

Tweens* Tweens::Find(uint32_t id) {
    for (const Registered& entry : Registry()) {
        if (entry.id == id) {
            return entry.tweens;
        }
    }
    return nullptr;
}

// With 5 records listed here and 2 more created before Update, Update steps the first 5 and leaves
// the other 2 for the next frame. Without this call, Update takes the list as long as it finds it.
void Tweens::BeginFrame() {
    framed_ = true;
    frameStart_ = pool_->TopLevelCount();
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    FRUTTY_ASSERT(!updating_,
                  "Tweens::Update runs once per frame from the loop, never from a tween callback");
    updating_ = true;
    TweenPlayer player(*pool_);
    // Time does not run backwards here. The order of the arguments matters too: std::max returns
    // its first one when the comparison is false, so a NaN delta becomes 0.
    const double scaled = std::max(0.0f, scaledDelta);
    const double unscaled = std::max(0.0f, unscaledDelta);
    // Records created by callbacks, or earlier in this frame, lie past `count`:
    // they start next Update.
    const size_t count = framed_ ? std::min(pool_->TopLevelCount(), frameStart_) : pool_->TopLevelCount();
    framed_ = false;
    // Walks by index because a callback may create tweens and make the top-level list reallocate,
    // which would invalidate iterators. The record reference itself stays valid, since records do
    // not move.
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& record = pool_->At(pool_->TopLevelAt(i));
        // A callback earlier in this walk may have killed this record or put it into a sequence;
        // its entry remains listed until Compact.
        if (record.state != TweenState::ACTIVE) {
            continue;
        }
        // Before anything else: a dead link must not reach a single callback or setter.
        if (!record.link.Alive()) {
            player.KillSilently(record);
            continue;
        }
        // Tested after the link, so a paused tween whose object is gone is still killed.
        if (!record.playing) {
            continue;
        }
        const double delta = record.unscaled ? unscaled : scaled;
        // With time standing still, a started record has nothing to do. One that has not started
        // is stepped even with a zero delta, so a tween can start while the time scale is 0.
        if (delta <= 0.0 && record.started) {
            continue;
        }
        player.Step(record, record.position + delta);
    }
    updating_ = false;
    // Must come after the loop: it shifts list positions and clears records that a callback
    // further up the stack could still be using.
    pool_->Compact();
}

// The defaults are copied into the record, so a later SetDefaultEase changes only tweens created
// after it.
Tween Tweens::Acquire(TweenKind kind, float duration) {
    TweenRecord& record = pool_->Acquire();
    record.kind = kind;
    record.duration = Seconds(duration);
    record.ease = defaultEase_;
    record.overshoot = defaultOvershoot_;
    return Tween(id_, record.self, record.generation);
}

// The wait is stored as the duration of a loop, not as the delay, so a call with several loops
// runs its callback at the end of each one.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    Tween tween = Acquire(TweenKind::EMPTY, seconds);
    pool_->At(tween.index_).action = std::move(callback);
    return tween;
}

// The getter is only stored here, not called, so creating a tween does not read the value it
// animates.
Tween Tweens::CreateVector(int components, PackedGetter getter, PackedSetter setter, const glm::vec4& end,
                           float duration) {
    Tween tween = Acquire(TweenKind::VECTOR, duration);
    TweenRecord& record = pool_->At(tween.index_);
    record.components = components;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.end = end;
    return tween;
}

Tween Tweens::CreateRotation(PackedGetter getter, PackedSetter setter, const glm::quat& end, float duration) {
    Tween tween = Acquire(TweenKind::ROTATION, duration);
    TweenRecord& record = pool_->At(tween.index_);
    record.components = 4;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    // Normalized because only unit quaternions describe pure rotations, and callers may pass one
    // that has drifted from unit length.
    record.end = TweenValue<glm::quat>::Pack(glm::normalize(end));
    return tween;
}

Tween Tweens::CreateEulerRotation(PackedGetter getter, PackedSetter setter, const glm::vec3& degrees,
                                  float duration, RotateMode mode) {
    using Packing = TweenValue<glm::quat>;
    switch (mode) {
    case RotateMode::SHORTEST:
        return CreateRotation(std::move(getter), std::move(setter), Transform::FromEuler(degrees), duration);
    // Builds a VECTOR tween over three angles, with the conversions hidden in the wrapped getter
    // and setter. Linear progress from 0 to 360 degrees is at 180 halfway, whereas as quaternions
    // both ends are the same orientation and nothing would turn.
    case RotateMode::BEYOND_360: {
        // Interpolating the angles themselves is what lets 0 -> 360 make a whole turn.
        PackedGetter angles = [get = std::move(getter)]() {
            return glm::vec4(Transform::ToEuler(Packing::Unpack(get())), 0.0f);
        };
        PackedSetter turn = [set = std::move(setter)](const glm::vec4& v) {
            set(Packing::Pack(Transform::FromEuler(glm::vec3(v))));
        };
        return CreateVector(3, std::move(angles), std::move(turn), glm::vec4(degrees, 0.0f), duration);
    }
    case RotateMode::LOCAL_AXIS_ADD: {
        Tween tween = Acquire(TweenKind::ROTATION_LOCAL_ADD, duration);
        TweenRecord& record = pool_->At(tween.index_);
        record.components = 4;
        record.getter = std::move(getter);
        record.setter = std::move(setter);
        // Here `end` holds Euler angles in degrees, not a packed quaternion, although the getter
        // and setter work on quaternions. Code that reads `end` has to look at the kind first.
        record.end = glm::vec4(degrees, 0.0f);
        return tween;
    }
    }
    // Reached only with a mode outside the enumerators; the result is a handle tied to no record.
    return Tween();
}

Tween Tweens::CreatePath(PackedGetter getter, PackedSetter setter, std::vector<glm::vec3> waypoints,
                         float duration, int resolution) {
    Tween tween = Acquire(TweenKind::PATH, duration);
    TweenRecord& record = pool_->At(tween.index_);
    record.components = 3;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    // One more for the start position, inserted when the tween starts.
    record.waypoints.reserve(waypoints.size() + 1);
    // Copies the points instead of moving the vector in, because a move would replace the record's
    // reused buffer and lose the spare slot reserved above.
    record.waypoints.assign(waypoints.begin(), waypoints.end());
    record.resolution = std::max(resolution, 1);
    return tween;
}

// The shortcuts below capture a raw Transform pointer, which is good only while the object lives.
// Linking the tween to the object's lifetime makes Update kill it before the next step once the
// object is gone. The target is the object's address, the same one KillTarget compares when given
// a SceneObject.
Tween Tweens::Bind(Tween tween, Transform& transform) {
    tween.SetLink(transform.Object().GetLifetime()).SetTarget(&transform.Object());
    return tween;
}

Tween Tweens::Move(Transform& transform, const glm::vec3& position, float duration) {
    Transform* t = &transform;
    return Bind(To([t] { return t->GetPosition(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, position,
                   duration),
                transform);
}

Tween Tweens::LocalMove(Transform& transform, const glm::vec3& position, float duration) {
    Transform* t = &transform;
    return Bind(To([t] { return t->GetLocalPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); },
                   position, duration),
                transform);
}

// Reads the whole position again at each write and replaces one component, so tweens on different
// axes of one transform can run together. With the position at (1, 2, 3), a Y tween writing 5 sets
// (1, 5, 3) and keeps whatever an X tween has just written.
Tween Tweens::MoveAxis(Transform& transform, int axis, float value, float duration, bool local) {
    Transform* t = &transform;
    auto read = [t, local] { return local ? t->GetLocalPosition() : t->GetPosition(); };
    return Bind(To([read, axis] { return read()[axis]; },
                   [t, read, axis, local](float v) {
                       glm::vec3 p = read();
                       p[axis] = v;
                       local ? t->SetLocalPosition(p) : t->SetPosition(p);
                   },
                   value, duration),
                transform);
}

Tween Tweens::MoveX(Transform& transform, float x, float duration) {
    return MoveAxis(transform, 0, x, duration, false);
}
Tween Tweens::MoveY(Transform& transform, float y, float duration) {
    return MoveAxis(transform, 1, y, duration, false);
}
Tween Tweens::MoveZ(Transform& transform, float z, float duration) {
    return MoveAxis(transform, 2, z, duration, false);
}
Tween Tweens::LocalMoveX(Transform& transform, float x, float duration) {
    return MoveAxis(transform, 0, x, duration, true);
}
Tween Tweens::LocalMoveY(Transform& transform, float y, float duration) {
    return MoveAxis(transform, 1, y, duration, true);
}
Tween Tweens::LocalMoveZ(Transform& transform, float z, float duration) {
    return MoveAxis(transform, 2, z, duration, true);
}

Tween Tweens::Rotate(Transform& transform, const glm::quat& rotation, float duration) {
    Transform* t = &transform;
    return Bind(To([t] { return t->GetRotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, rotation,
                   duration),
                transform);
}

// The inner call picks the overload that takes a getter and a setter, so this does not call
// itself.
Tween Tweens::Rotate(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Bind(Rotate([t] { return t->GetRotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                       degrees, duration, mode),
                transform);
}

Tween Tweens::LocalRotate(Transform& transform, const glm::quat& rotation, float duration) {
    Transform* t = &transform;
    return Bind(To([t] { return t->GetLocalRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); },
                   rotation, duration),
                transform);
}

Tween Tweens::LocalRotate(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Bind(Rotate([t] { return t->GetLocalRotation(); },
                       [t](const glm::quat& q) { t->SetLocalRotation(q); }, degrees, duration, mode),
                transform);
}

Tween Tweens::Scale(Transform& transform, const glm::vec3& scale, float duration) {
    Transform* t = &transform;
    return Bind(To([t] { return t->GetLocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                   scale, duration),
                transform);
}

// Sets the three axes to the same end value; an object scaled unevenly ends up even.
Tween Tweens::Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, glm::vec3(uniformScale), duration);
}

// Like MoveAxis, it reads the current scale at each write, so the other two axes keep changes made
// by other tweens.
Tween Tweens::ScaleAxis(Transform& transform, int axis, float value, float duration) {
    Transform* t = &transform;
    return Bind(To([t, axis] { return t->GetLocalScale()[axis]; },
                   [t, axis](float v) {
                       glm::vec3 s = t->GetLocalScale();
                       s[axis] = v;
                       t->SetLocalScale(s);
                   },
                   value, duration),
                transform);
}

Tween Tweens::ScaleX(Transform& transform, float x, float duration) {
    return ScaleAxis(transform, 0, x, duration);
}
Tween Tweens::ScaleY(Transform& transform, float y, float duration) {
    return ScaleAxis(transform, 1, y, duration);
}
Tween Tweens::ScaleZ(Transform& transform, float z, float duration) {
    return ScaleAxis(transform, 2, z, duration);
}

// The waypoints leave out the starting point: the position at the moment the tween starts is put
// in front of them.
Tween Tweens::MovePath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                       int resolution) {
    Transform* t = &transform;
    return Bind(Path([t] { return t->GetPosition(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                     std::move(waypoints), duration, resolution),
                transform);
}

Tween Tweens::LocalMovePath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                            int resolution) {
    Transform* t = &transform;
    return Bind(Path([t] { return t->GetLocalPosition(); },
                     [t](const glm::vec3& p) { t->SetLocalPosition(p); }, std::move(waypoints), duration,
                     resolution),
                transform);
}

Sequence Tweens::CreateSequence() {
    Tween tween = Acquire(TweenKind::SEQUENCE, 0.0f);
    // Replaces the default ease that Acquire has just stored, so SetDefaultEase does not bend the
    // timing of sequences.
    pool_->At(tween.index_).ease = Ease::LINEAR;
    return Sequence(id_, tween.index_, tween.generation_);
}

// The reference remains usable after Complete even if the record died there, because its storage
// is kept until Compact. The player holds nothing but the pool reference, so a temporary one is
// enough.
void Tweens::Kill(TweenRecord& record, bool complete) {
    TweenPlayer player(*pool_);
    if (complete) {
        player.Complete(record);
    }
    // Completing normally ends in a kill; this covers a record that survived it.
    player.Kill(record);
}

void Tweens::Complete(TweenRecord& record) {
    Kill(record, true);
}

void Tweens::KillAll(bool complete) {
    // The count is taken once, so tweens created by the callbacks of this loop survive. Killed
    // records keep their list entries, so the positions do not shift meanwhile.
    const size_t count = pool_->TopLevelCount();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& record = pool_->At(pool_->TopLevelAt(i));
        if (record.state == TweenState::ACTIVE) {
            Kill(record, complete);
        }
    }
}

// Looks at top-level records only: a tween inside a sequence is not matched by its own target, but
// dies with its sequence. The result counts the kills made here, so if three tweens match and the
// first one's callback kills the second, it is 2.
int Tweens::KillTarget(const void* target, bool complete) {
    int killed = 0;
    const size_t count = pool_->TopLevelCount();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& record = pool_->At(pool_->TopLevelAt(i));
        // Records without a target hold null, so a null argument must match nothing instead of
        // killing them all.
        if (record.state == TweenState::ACTIVE && record.target == target && target != nullptr) {
            Kill(record, complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::KillTarget(const SceneObject& object, bool complete) {
    return KillTarget(&object, complete);
}

// Nested records need no flag of their own here, since they move only when their sequence does.
// Tweens created afterwards start out playing.
void Tweens::PauseAll() {
    for (size_t i = 0; i < pool_->TopLevelCount(); ++i) {
        TweenRecord& record = pool_->At(pool_->TopLevelAt(i));
        if (record.state == TweenState::ACTIVE) {
            record.playing = false;
        }
    }
}

// Also resumes tweens that were paused one by one, because the flag does not remember who cleared
// it.
void Tweens::ResumeAll() {
    for (size_t i = 0; i < pool_->TopLevelCount(); ++i) {
        TweenRecord& record = pool_->At(pool_->TopLevelAt(i));
        if (record.state == TweenState::ACTIVE) {
            record.playing = true;
        }
    }
}

int Tweens::ActiveCount() const {
    return pool_->ActiveCount();
}

void Tweens::SetDefaultEase(Ease ease, float overshoot) {
    defaultEase_ = ease;
    defaultOvershoot_ = overshoot;
}

} // namespace engine
