#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>

namespace engine {

class Curve;
class Tweens;
struct TweenRecord;

// What a tween does when a loop ends and another follows.
enum class LoopType {
    RESTART,     // jump back to the start value
    YOYO,        // play the loop backwards (the easing too), then forwards again
    INCREMENTAL, // carry on from the end value by the same change (sequences: as RESTART)
};

// How a rotation tween towards Euler angles turns.
enum class RotateMode {
    SHORTEST,       // the shortest way to the end orientation (at most half a turn)
    BEYOND_360,     // interpolate the Euler angles themselves: 0 -> 360 on y is a full turn
    LOCAL_AXIS_ADD, // turn by the given angles about the object's own axes (always relative)
};

// A small value handle to a tween, delayed call or sequence of a Tweens
// facility. It reads as inactive once the tween has finished or was killed
// (or the facility is gone); every call on an inactive handle does nothing, so
// keeping one around is always safe. Setters return the handle for chaining:
//   tweens.Scale(t, 1.0f, 0.2f).SetEase(Ease::OUT_BACK).SetDelay(0.1f);
class Tween {
public:
    // An empty handle: inactive.
    Tween() = default;

    // Not finished and not killed (also true while waiting out its delay).
    bool IsActive() const;
    // Active and not paused (a tween inside a sequence follows its sequence).
    bool IsPlaying() const;

    // The easing of the progress. Sequences run linearly and take none.
    Tween& SetEase(Ease ease, float overshoot = Easing::DEFAULT_OVERSHOOT,
                   int flashes = Easing::DEFAULT_FLASHES);
    // A designer curve as easing (copied): the tween's 0..1 maps onto the curve's first..last key.
    Tween& SetEase(const Curve& curve);
    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    // Number of loops, or -1 to loop forever (0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::RESTART);
    // The end value is an offset from the start value (read when the tween starts).
    Tween& SetRelative(bool relative = true);
    // Unscaled time keeps running while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    // Dies silently (no callback at all) at the first tick after `life` ends.
    Tween& SetLink(Lifetime life);
    // An identity for Tweens::KillTarget; never dereferenced.
    Tween& SetTarget(const void* target);

    // Callbacks run inside Tweens::Update (or inside Complete/Kill calls) and
    // may create, kill and complete tweens freely. Order at the end of a loop:
    // update, step-complete, then for the last loop complete and kill.
    Tween& OnStart(std::function<void()> callback);        // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);       // after each change of the value
    Tween& OnStepComplete(std::function<void()> callback); // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);     // at the end of the last loop
    Tween& OnKill(std::function<void()> callback); // when removed, completed or killed (not by its link)

    void Pause();
    void Play();
    // Stops it now; with `complete` it first jumps to its end (running the end callbacks).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (of the current one when looping forever)
    // and finishes, running the end callbacks.
    void Complete();

    // Seconds of one loop, or of all loops and the delay with `includeLoops`
    // (infinite when looping forever); 0 when inactive.
    float Duration(bool includeLoops = false) const;
    // Seconds played since the delay ended (loops included).
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween& other) const = default;

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(uint32_t facility, uint32_t index, uint32_t generation)
        : facility_(facility), index_(index), generation_(generation) {}

    Tweens* Facility() const;
    // The live record behind the handle, or null.
    TweenRecord* Record() const;

    uint32_t facility_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
