#pragma once

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenValue.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class TweenPool;
struct TweenRecord;
enum class TweenKind : uint8_t;

// The tween and timer facility: delayed calls, value tweens, path tweens and
// sequences, advanced by Update once per frame (after the per-frame hooks).
// All waiting in the game goes through here, so the clock is exact: time is
// accumulated in double per tween, and a moment counts as reached when the
// accumulated time is within 1e-6 s of it (a 0.5 s wait stepped at 1/60 s
// fires on the 30th update, not the 31st, whatever the float rounding).
//
// A tween counts the whole delta of its first Update, so one created in a
// per-frame hook has advanced by that frame's delta by the frame's end. Tweens
// created while Update runs (from callbacks) take their first step on the next
// Update. Killing is safe at any time, also from callbacks.
class Tweens {
public:
    // Moments closer than this (seconds) count as reached.
    static constexpr double TIME_EPSILON = TweenClock::EPSILON;

    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Marks the start of a frame: tweens created from now until this frame's
    // Update are born at this frame's time and take their first step on the
    // next Update, so a wait of d seconds ends d seconds after the frame that
    // started it. The loop calls it first thing in each frame; without it
    // (a bare facility in tests) every tween steps on the next Update.
    void BeginFrame();

    // Advances every playing tween by the scaled or, for SetUpdate(true)
    // tweens, the unscaled delta (seconds). A zero delta freezes started tweens.
    void Update(float scaledDelta, float unscaledDelta);

    // Runs `callback` once after `seconds` (0: at the next Update); with
    // SetLoops, at the end of every loop. Killing the handle before then
    // cancels it; Complete() runs it now.
    Tween DelayedCall(float seconds, std::function<void()> callback);

    // Tweens whatever `getter` reads to `end` over `duration` seconds, writing
    // through `setter`. The value type follows `end`: float, glm::vec2, vec3,
    // vec4 (colours) or glm::quat (turns the shortest way).
    template <std::invocable Getter, class Setter, class T>
    Tween To(Getter getter, Setter setter, const T& end, float duration);
    // A rotation (read and written as a quaternion) towards Euler angles in degrees.
    template <std::invocable Getter, class Setter>
    Tween Rotate(Getter getter, Setter setter, const glm::vec3& endDegrees, float duration,
                 RotateMode mode = RotateMode::SHORTEST);
    // A plain value from `from` to `to`, handed to `setter` on every update.
    template <class T, class Setter> Tween Value(const T& from, const T& to, float duration, Setter setter);
    // Moves a position along a Catmull-Rom curve from where it is when the
    // tween starts through `waypoints`; `resolution` samples per segment give
    // the arc length for constant speed. Easings past [0, 1] are clamped.
    template <std::invocable Getter, class Setter>
    Tween Path(Getter getter, Setter setter, std::vector<glm::vec3> waypoints, float duration,
               int resolution = CatmullRomPath::DEFAULT_RESOLUTION);

    // Transform shortcuts. Each is linked to the transform's object (it dies
    // with it) and targets it (see KillTarget). Positions and rotations are
    // world unless the name says Local; scales are always local.
    Tween Move(Transform& transform, const glm::vec3& position, float duration);
    Tween MoveX(Transform& transform, float x, float duration);
    Tween MoveY(Transform& transform, float y, float duration);
    Tween MoveZ(Transform& transform, float z, float duration);
    Tween LocalMove(Transform& transform, const glm::vec3& position, float duration);
    Tween LocalMoveX(Transform& transform, float x, float duration);
    Tween LocalMoveY(Transform& transform, float y, float duration);
    Tween LocalMoveZ(Transform& transform, float z, float duration);
    Tween Rotate(Transform& transform, const glm::quat& rotation, float duration);
    Tween Rotate(Transform& transform, const glm::vec3& degrees, float duration,
                 RotateMode mode = RotateMode::SHORTEST);
    Tween LocalRotate(Transform& transform, const glm::quat& rotation, float duration);
    Tween LocalRotate(Transform& transform, const glm::vec3& degrees, float duration,
                      RotateMode mode = RotateMode::SHORTEST);
    Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
    Tween Scale(Transform& transform, float uniformScale, float duration);
    Tween ScaleX(Transform& transform, float x, float duration);
    Tween ScaleY(Transform& transform, float y, float duration);
    Tween ScaleZ(Transform& transform, float z, float duration);
    Tween MovePath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                   int resolution = CatmullRomPath::DEFAULT_RESOLUTION);
    Tween LocalMovePath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                        int resolution = CatmullRomPath::DEFAULT_RESOLUTION);

    // An empty sequence; fill it before the next Update.
    Sequence CreateSequence();

    // Kills every tween, delayed call and sequence that exists now. Only with
    // `complete` do they jump to their end and run their completion callbacks
    // (tweens those callbacks create survive).
    void KillAll(bool complete = false);
    // Kills the top-level tweens whose target is `target`; returns how many.
    int KillTarget(const void* target, bool complete = false);
    int KillTarget(const SceneObject& object, bool complete = false);
    // Pauses or resumes every top-level tween and sequence that exists now.
    void PauseAll();
    void ResumeAll();
    // Live top-level tweens, delayed calls and sequences (paused ones included,
    // tweens inside sequences not).
    int ActiveCount() const;

    // The easing of tweens that set none; applies to tweens created afterwards.
    void SetDefaultEase(Ease ease, float overshoot = Easing::DEFAULT_OVERSHOOT);
    Ease DefaultEase() const { return defaultEase_; }
    float DefaultOvershoot() const { return defaultOvershoot_; }

private:
    friend class Tween;
    friend class Sequence;

    using PackedGetter = std::function<glm::vec4()>;
    using PackedSetter = std::function<void(const glm::vec4&)>;

    static Tweens* Find(uint32_t id);

    Tween CreateVector(int components, PackedGetter getter, PackedSetter setter, const glm::vec4& end,
                       float duration);
    Tween CreateRotation(PackedGetter getter, PackedSetter setter, const glm::quat& end, float duration);
    Tween CreateEulerRotation(PackedGetter getter, PackedSetter setter, const glm::vec3& degrees,
                              float duration, RotateMode mode);
    Tween CreatePath(PackedGetter getter, PackedSetter setter, std::vector<glm::vec3> waypoints,
                     float duration, int resolution);
    Tween MoveAxis(Transform& transform, int axis, float value, float duration, bool local);
    Tween ScaleAxis(Transform& transform, int axis, float value, float duration);
    Tween Bind(Tween tween, Transform& transform);
    // A fresh top-level record set up with the defaults.
    Tween Acquire(TweenKind kind, float duration);

    void Kill(TweenRecord& record, bool complete);
    void Complete(TweenRecord& record);

    std::unique_ptr<TweenPool> pool_;
    uint32_t id_ = 0;
    bool updating_ = false;
    bool framed_ = false;   // BeginFrame was called since the last Update
    size_t frameStart_ = 0; // top-level records that existed at BeginFrame
    Ease defaultEase_ = Ease::OUT_QUAD;
    float defaultOvershoot_ = Easing::DEFAULT_OVERSHOOT;
};

template <std::invocable Getter, class Setter, class T>
Tween Tweens::To(Getter getter, Setter setter, const T& end, float duration) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, float>) {
        return To(std::move(getter), std::move(setter), static_cast<float>(end), duration);
    } else {
        using Packing = TweenValue<T>;
        PackedGetter get = [g = std::move(getter)]() mutable { return Packing::Pack(static_cast<T>(g())); };
        PackedSetter set = [s = std::move(setter)](const glm::vec4& v) mutable { s(Packing::Unpack(v)); };
        if constexpr (std::is_same_v<T, glm::quat>) {
            return CreateRotation(std::move(get), std::move(set), end, duration);
        } else {
            return CreateVector(Packing::COMPONENTS, std::move(get), std::move(set), Packing::Pack(end),
                                duration);
        }
    }
}

template <std::invocable Getter, class Setter>
Tween Tweens::Rotate(Getter getter, Setter setter, const glm::vec3& endDegrees, float duration,
                     RotateMode mode) {
    using Packing = TweenValue<glm::quat>;
    PackedGetter get = [g = std::move(getter)]() mutable {
        return Packing::Pack(static_cast<glm::quat>(g()));
    };
    PackedSetter set = [s = std::move(setter)](const glm::vec4& v) mutable { s(Packing::Unpack(v)); };
    return CreateEulerRotation(std::move(get), std::move(set), endDegrees, duration, mode);
}

template <class T, class Setter>
Tween Tweens::Value(const T& from, const T& to, float duration, Setter setter) {
    return To([from] { return from; }, std::move(setter), to, duration);
}

template <std::invocable Getter, class Setter>
Tween Tweens::Path(Getter getter, Setter setter, std::vector<glm::vec3> waypoints, float duration,
                   int resolution) {
    using Packing = TweenValue<glm::vec3>;
    PackedGetter get = [g = std::move(getter)]() mutable {
        return Packing::Pack(static_cast<glm::vec3>(g()));
    };
    PackedSetter set = [s = std::move(setter)](const glm::vec4& v) mutable { s(Packing::Unpack(v)); };
    return CreatePath(std::move(get), std::move(set), std::move(waypoints), duration, resolution);
}

} // namespace engine
