#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace game {

// Pulses its object's local scale between the rest scale and `scaleTo` (an
// absolute uniform scale, not a factor of the rest scale) for as long as it
// is enabled. Screens switch a button's pulse on and off by enabling or
// disabling this component; disabling puts the rest scale back.
class YoYoButton : public engine::Component {
public:
    // Designer settings.
    float scaleTo = 1.05f;
    float time = 0.4f; // seconds per half swing

    // The local scale when the pulse started; restored when it stops.
    glm::vec3 defaultScale{1.0f};
    engine::Tween scaleTween;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
