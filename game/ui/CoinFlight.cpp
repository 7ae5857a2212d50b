#include "game/ui/CoinFlight.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIEffects.h"

#include <algorithm>
#include <cmath>

namespace game {

CoinFlight& CoinFlight::Create(engine::World& world, engine::Transform* parent) {
    engine::SceneObject& helper = world.Create("CoinFlight");
    // It needs no per-frame hook (the clock is a tween), so the world's passes may skip it.
    helper.SetActive(false);
    if (parent && parent->Object().GetResidence() == engine::Residence::KEPT) {
        world.KeepAcrossLoads(helper);
    }
    return helper.Add<CoinFlight>();
}

void CoinFlight::Add(engine::SceneObject& object, const Leg& leg) {
    engine::Transform& transform = object.GetTransform();
    engine::RectTransform* rect = object.Get<engine::RectTransform>();
    const glm::vec3 origin = UIEffects::GetWorldPosition(transform);

    // The curve is measured in world space, as a path tween measures it, and
    // written in the space the item is placed in: a widget's anchored
    // position and z, or a 3D object's local position.
    glm::mat4 placedFromWorld(1.0f);
    if (rect) {
        glm::mat2 canvasToAnchored(1.0f);
        if (const engine::Transform* parent = transform.Parent()) {
            glm::vec2 parentSize;
            glm::mat3 parentToCanvas;
            engine::RectTransform::Resolve(parent->Object(), parentSize, parentToCanvas);
            const glm::mat2 linear{glm::vec2(parentToCanvas[0]), glm::vec2(parentToCanvas[1])};
            // A collapsed parent leaves the anchored position where it is, as SetWorldPosition does.
            canvasToAnchored =
                std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverse(linear) : glm::mat2(0.0f);
        }
        const glm::mat2 linear = canvasToAnchored * UIEffects::WORLD_UNIT;
        placedFromWorld[0] = glm::vec4(linear[0], 0.0f, 0.0f);
        placedFromWorld[1] = glm::vec4(linear[1], 0.0f, 0.0f);
        placedFromWorld[3] = glm::vec4(rect->anchoredPosition - linear * glm::vec2(origin), 0.0f, 1.0f);
    } else if (const engine::Transform* parent = transform.Parent()) {
        placedFromWorld = parent->WorldToLocal();
    }

    const glm::vec3 waypoints[] = {origin, leg.middle, leg.finish};
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    const Flight flight{
        .waypoints = waypoints,
        .placedFromWorld = placedFromWorld,
        .anchored = rect ? &rect->anchoredPosition : nullptr,
        // A widget's RectTransform dies with the object.
        .life = rect ? rect->GetLifetime() : object.GetLifetime(),
        .delay = leg.delay,
        .duration = leg.duration,
        .ease = engine::Ease::IN_CUBIC,
        .turns = leg.spins,
        .turn = leg.spin,
        // The shrink's start is summed in float, as a sequence would place it.
        .scales =
            {{{.at = leg.delay, .length = leg.growTime, .to = leg.size, .ease = engine::Ease::IN_OUT_SINE},
              {.at = std::max(leg.delay + leg.duration - SHRINK_LEAD, 0.0f),
               .length = SHRINK_TIME,
               .to = 0.0f,
               .ease = tweens.DefaultEase(),
               .overshoot = tweens.DefaultOvershoot()}}},
        .scaleCount = 2,
        .linger = DESTROY_DELAY,
    };
    PathBatch::Add(object, flight);
}

} // namespace game
