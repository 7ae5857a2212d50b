#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace game {

// Swings its object's local position to `moveTo` (on the flagged axes) and
// back, endlessly, for as long as it is enabled; disabling puts it back.
class ObjectMover : public engine::Component {
public:
    // Designer settings.
    bool moveX = false;
    bool moveY = false;
    bool moveZ = false;
    glm::vec3 moveTo{0.0f};
    float time = 1.0f; // seconds per sweep
    engine::Ease easing = engine::Ease::LINEAR;

    engine::Tween movingTween;
    glm::vec3 defaultPosition{0.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
