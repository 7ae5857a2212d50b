#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Transform;

// Many objects flown along their own Catmull-Rom paths on one clock: what a
// path tween, a turn, a few scale tweens and a delayed destroy per object
// would do, moved by one loop per frame. Its clock is a single tween of the
// facility, so a batch keeps the facility's time to the frame: it takes its
// first step at the update after it was made, stands still while the time
// scale is 0 or the tweens are paused, stops where it is when the tweens are
// killed, and jumps to its end when they are completed. Positions come from
// the same CatmullRomPath walk and the times from the same TweenClock rules
// as the general tweens, so both land on the same frame at the same place.
//
// Put it on an inactive helper object (it needs no per-frame hook): once the
// last object is gone, or the clock was killed, the helper destroys itself.
// An object destroyed by someone else is dropped.
class PathBatch : public Component {
public:
    static constexpr int MAX_SCALE_CHANGES = 2;

    // A change of scale on an object's timeline, from the scale the object
    // has when the change starts to `to` on every axis.
    struct ScaleChange {
        float at = 0.0f;     // seconds from the batch's start
        float length = 0.0f; // seconds
        float to = 0.0f;
        Ease ease = Ease::LINEAR;
        float overshoot = Easing::DEFAULT_OVERSHOOT;
    };

    // One object's timeline, in seconds from the batch's start: it waits
    // `delay`, then travels `duration` along the curve through `waypoints`
    // at constant speed, eased by `ease`, turning by `turn` degrees about its
    // local z axis with the same eased progress when `turns`; the scale
    // changes run where they are placed, and `linger` seconds after the last
    // of all these ends the object is destroyed.
    struct Flight {
        // World space, the object's start first. Arc lengths are measured here.
        std::span<const glm::vec3> waypoints;
        // Affine, from world space to the space the position is written in;
        // the parents must hold still for the flight.
        glm::mat4 placedFromWorld{1.0f};
        // Set for a widget: x and y are written here (its anchored position,
        // alive as long as `life`), z to the local position.
        glm::vec2* anchored = nullptr;
        // Whose death drops the object from the batch: its own, or that of
        // the component `anchored` belongs to.
        Lifetime life;
        float delay = 0.0f;
        float duration = 1.0f;
        Ease ease = Ease::LINEAR;
        bool turns = false;
        float turn = 0.0f; // degrees, counter-clockwise when positive
        std::array<ScaleChange, MAX_SCALE_CHANGES> scales{};
        int scaleCount = 0;
        float linger = 0.0f; // seconds
    };

    // Flies `object` from where it is now. Add the objects right after the
    // batch was made, before its first update.
    void Add(SceneObject& object, const Flight& flight);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The clock tween's length: far past any flight, which ends itself.
    static constexpr float CLOCK_SECONDS = 3600.0f;

    // One tween of an object's timeline, laid out as a sequence would hold it.
    struct Span {
        double at = 0.0;      // seconds on the batch's clock
        double length = 0.0;  // seconds
        double finish = 0.0;  // the least time into it that the clock counts as its end
        float inverse = 0.0f; // 1 / length, 0 for an empty span
    };
    struct Scaling {
        Span span;
        float to = 0.0f;
        Ease ease = Ease::LINEAR;
        float overshoot = Easing::DEFAULT_OVERSHOOT;
        bool started = false;
        bool done = false;
        glm::vec3 from{0.0f};
    };
    // The fields a flying frame reads come first.
    struct Item {
        Lifetime life;
        Transform* transform = nullptr;
        glm::vec2* anchored = nullptr;
        Span flight;            // the path and the turn
        double end = 0.0;       // the landing: the end of the last span
        double endFinish = 0.0; // the least batch time that reaches it
        bool started = false;
        bool flown = false;
        bool landed = false;
        bool turns = false;
        Ease ease = Ease::LINEAR;
        int cursor = 0;        // path sample of the last lookup; progress only grows
        float halfTurn = 0.0f; // half the whole turn, in radians
        glm::quat turnFrom{1.0f, 0.0f, 0.0f, 0.0f};
        CatmullRomPath path; // in the written space, walked at its world speed
        std::array<Scaling, MAX_SCALE_CHANGES> scales{};
        int scaleCount = 0;
        double lingerFinish = 0.0;
        double waited = 0.0; // since the landing
        float linger = 0.0f;
    };

    static Span MakeSpan(double at, double length);
    // Below 0 before the span starts at batch time `to`, else its progress 0..1 (1 once ended).
    static float Progress(const Span& span, double to);
    void Tick();
    // Moves a live item to batch time `time`.
    void Advance(Item& item, double time);
    static void Place(Item& item, const glm::vec3& p);
    static void Turn(Item& item, float eased);
    // The clock was completed: every item jumps to its end.
    void Complete();

    std::vector<Item> items_;    // in the order added, never moved
    std::vector<uint32_t> live_; // the items still there, in that order
    Tween clock_;
    double time_ = 0.0; // seconds played, accumulated as the facility does
};

} // namespace engine
