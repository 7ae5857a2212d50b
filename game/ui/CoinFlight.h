#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {

// The items of one UIEffects::flyToObject call, moved by one loop per frame.
// It sits on a hidden helper object and ticks on a single tween of the
// facility, so a flight keeps the facility's clock to the frame: it takes its
// first step at the update after it was made, stands still while the time
// scale is 0 or the tweens are paused (PauseAll), stops where it is when the
// tweens are killed (KillAll), and jumps to its end when they are completed.
//
// Timeline of one item, in seconds from the flight's start: it waits `delay`,
// then travels `duration` along a Catmull-Rom curve from where it was added
// through `middle` to `finish` at constant speed (in-cubic), turning by
// `spin` about its local z axis meanwhile (in-cubic) and growing from its
// scale to `size` over `growTime` (in-out-sine); SHRINK_LEAD before arrival it
// shrinks to 0 over SHRINK_TIME (the facility's default easing), and it is
// destroyed DESTROY_DELAY after that. An item destroyed by someone else is
// dropped. Once the last item is gone, or the clock was killed, the helper
// destroys itself.
//
// Paths are converted into the items' parent space once, when an item is
// added: the parents must hold still for the flight.
class CoinFlight : public engine::Component {
public:
    // Samples per curve segment that measure the arc length.
    static constexpr int PATH_RESOLUTION = 10;
    static constexpr float SHRINK_LEAD = 0.02f;  // seconds before arrival
    static constexpr float SHRINK_TIME = 0.1f;   // seconds
    static constexpr float DESTROY_DELAY = 0.1f; // seconds after the landing (the shrink's end)

    // One item's draws. Positions are world positions as UIEffects defines them.
    struct Leg {
        glm::vec3 middle{0.0f};
        glm::vec3 finish{0.0f};
        float delay = 0.0f; // seconds
        float duration = 1.0f;
        float growTime = 0.2f;
        float size = 1.0f;
        bool spins = false;
        float spin = 0.0f; // degrees, counter-clockwise when positive
    };

    // An empty flight on a new inactive root object of the current scene,
    // kept across scene loads when the root of `parent` is.
    static CoinFlight& Create(engine::World& world, engine::Transform* parent);

    // Flies `item` from where it is now, on the timeline of `leg` counted from
    // the flight's start. Add the items right after Create.
    void Add(engine::SceneObject& item, const Leg& leg);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The clock tween's length: far past any flight, which ends itself.
    static constexpr float CLOCK_SECONDS = 3600.0f;
    static constexpr int MAX_SEGMENTS = 2; // start, middle, finish
    static constexpr int MAX_SAMPLES = MAX_SEGMENTS * PATH_RESOLUTION + 1;

    // One tween of an item's timeline, laid out as a sequence would hold it.
    struct Span {
        double at = 0.0;      // seconds on the flight's clock
        double length = 0.0;  // seconds
        double finish = 0.0;  // the least time into it that the facility counts as its end
        float inverse = 0.0f; // 1 / length, 0 for an empty span
    };

    // A sample of an item's path: how far along the curve it lies, and the
    // line from distances up to the next sample to the curve parameter of
    // its segment, so that a lookup is a multiply-add.
    struct Sample {
        float length = 0.0f; // world units from the path's start
        float base = 0.0f;   // the segment's parameter here
        float rate = 0.0f;   // parameter per world unit
    };

    // The fields a flying frame reads come first.
    struct Item {
        engine::Lifetime life; // the RectTransform's for widgets (it dies with the object)
        engine::Transform* transform = nullptr;
        engine::RectTransform* rect = nullptr; // null: a 3D object, placed by local position
        Span flight;                           // the path and the turn
        double end = 0.0;                      // the landing: the end of the last span
        double endFinish = 0.0;                // the least flight time that reaches it
        bool started = false;
        bool flown = false;
        bool grown = false;
        bool shrinking = false;
        bool shrunk = false;
        bool landed = false;
        bool spins = false;
        int cursor = 0;        // path sample of the last lookup; progress only grows
        float halfSpin = 0.0f; // half the whole turn, in radians
        glm::quat turnFrom{1.0f, 0.0f, 0.0f, 0.0f};

        // The path in the written space (anchored position and z, or local
        // position): the world arc-length samples and one cubic per segment.
        int samples = 1;
        glm::vec3 first{0.0f};
        glm::vec3 last{0.0f};
        std::array<Sample, MAX_SAMPLES> path{};
        std::array<std::array<glm::vec3, 4>, MAX_SEGMENTS> cubic{};

        Span grow;
        Span shrink;
        float size = 1.0f;
        glm::vec3 growFrom{0.0f};
        glm::vec3 shrinkFrom{0.0f};
        double waited = 0.0; // since the landing
    };

    static Span MakeSpan(double at, double length);
    // Below 0 before the span starts at flight time `to`, else its progress 0..1 (1 once ended).
    static float Progress(const Span& span, double to);
    void Tick();
    // Moves a live item to flight time `time`.
    void Advance(Item& item, double time);
    // The point at `fraction` of the path's length.
    static glm::vec3 PathPoint(Item& item, float fraction);
    static void Place(Item& item, const glm::vec3& p);
    static void Turn(Item& item, float eased);
    // The clock was completed: every item jumps to its end.
    void Complete();

    std::vector<Item> items_;    // in the order added, never moved
    std::vector<uint32_t> live_; // the items still there, in that order (items land and go in it)
    engine::Tween clock_;
    double time_ = 0.0; // seconds played, accumulated as the facility does
    engine::Ease shrinkEase_ = engine::Ease::OUT_QUAD;
    float shrinkOvershoot_ = engine::Easing::DEFAULT_OVERSHOOT;
};

} // namespace game
