#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace game {

// Swings the aim meter's marker back and forth along its local axes, one
// sweep per `time` seconds, for as long as it is enabled. Disabling stops the
// swing and puts the marker back where the swing started.
class AimerMover : public engine::Component {
public:
    // Designer settings: which local axes swing, and the far end for those axes.
    bool moveX = true;
    bool moveY = false;
    bool moveZ = false;
    glm::vec3 moveTo{0.0f};
    float time = 2.0f; // seconds per sweep; the meter sets it at each opening
    engine::Ease easing = engine::Ease::LINEAR;

    engine::Tween movingTween;
    // Local position the swing started from (the rest position before any swing).
    glm::vec3 defaultPosition{0.0f};

    // Starts the endless swing from the current local position (a running
    // swing is replaced).
    void StartMoving();

protected:
    void OnCreate() override;
    void OnDisable() override;
};

} // namespace game
