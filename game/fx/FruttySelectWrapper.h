#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace game {

// The holder that shows off a frutty: it bobs up and down, breathes in
// height and spins three turns every 4.8 s. Used by the shop's pedestal and
// by the prize box.
class FruttySelectWrapper : public engine::Component {
public:
    static constexpr float BOB_HEIGHT = 0.15f; // world units
    static constexpr float BOB_TIME = 2.0f;    // seconds per half swing
    static constexpr float BREATH = 1.075f;    // of the rest height
    static constexpr float BREATH_TIME = 0.8f;
    static constexpr float SPIN_PAUSE = 1.8f;
    static constexpr float SPIN_TIME = 3.0f;
    static constexpr float SPIN_DEGREES = 1080.0f;

    // Recorded before the first frame: the rest placement.
    glm::vec3 defaultPosition{0.0f}; // world
    glm::vec3 defaultScale{1.0f};    // local
    glm::vec3 defaultRotation{0.0f}; // local Euler angles, degrees
    engine::Tween movementTween;
    engine::Tween scaleTween;
    engine::Tween rotationTween;

    void StartAnimating();
    void StartRotationTween();
    // Stops the three tweens and puts the rest placement back.
    void ResetTransform();

protected:
    void OnStart() override;
};

} // namespace game
