#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

// Swings a widget's anchored position to `moveTo` (on the flagged axes) and
// back, endlessly, for as long as it is enabled; disabling puts it back.
// Needs a RectTransform on its object (without one it does nothing).
class UIMover : public engine::Component {
public:
    // Designer settings.
    bool moveX = false;
    bool moveY = false;
    glm::vec2 moveTo{0.0f};              // canvas units
    float time = 1.0f;                   // seconds per sweep
    std::optional<engine::Curve> easing; // none: the tween facility's default

    engine::Tween movingTween;
    glm::vec2 defaultPosition{0.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
