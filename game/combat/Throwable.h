#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// A frutty: held in a fighter's hand, in flight, then spent. The thrower moves
// it (a rigid body tweened towards the target); the frutty itself turns its
// trigger contacts into turn steps and hit reactions and removes itself.
class Throwable : public engine::Component {
public:
    static constexpr float DEFAULT_SPEED = 2.0f;
    // Seconds from crossing a trigger point to the removal.
    static constexpr float DIE_DELAY = 3.5f;

    // While set, the frutty is held and copies this object's world placement every frame.
    engine::Ref<engine::SceneObject> hand;
    // Splash template spawned where the frutty touches a fighter; may be empty.
    engine::Ref<engine::SceneObject> hitEffect;
    // Flight time of a throw in seconds (the thrower halves it on quest levels).
    float speed = DEFAULT_SPEED;
    bool ownedByPlayer = false;
    // Damage basis, set by the thrower at release.
    int strength = 0;
    // False after the first fighter contact; a spent frutty ignores every contact.
    bool active = true;
    // The pending removal, scheduled by the last trigger point crossed.
    engine::Tween dieTween;

    // Hides both health bars and destroys the frutty.
    void Die();

protected:
    void OnUpdate() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnDestroy() override;

private:
    void CrossTriggerPoint(engine::SceneObject& point);
    void TouchFighter(engine::SceneObject& touched);
};

} // namespace game
