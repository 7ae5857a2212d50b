#pragma once

#include "engine/tween/PathBatch.h"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {

// The items of one UIEffects::flyToObject call, flown by one batch of the
// tween facility (engine::PathBatch, which says how the clock behaves).
//
// Timeline of one item, in seconds from the flight's start: it waits `delay`,
// then travels `duration` along a Catmull-Rom curve from where it was added
// through `middle` to `finish` at constant speed (in-cubic), turning by
// `spin` about its local z axis meanwhile (in-cubic) and growing from its
// scale to `size` over `growTime` (in-out-sine); SHRINK_LEAD before arrival it
// shrinks to 0 over SHRINK_TIME (the facility's default easing), and it is
// destroyed DESTROY_DELAY after that.
//
// Paths are converted into the items' parent space once, when an item is
// added: the parents must hold still for the flight.
class CoinFlight : public engine::PathBatch {
public:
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
};

} // namespace game
