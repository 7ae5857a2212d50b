#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Sways its object about the local y axis between +rotationInterval and
// -rotationInterval degrees, `time` seconds per sweep, for as long as it is
// enabled (a firework launcher scanning the sky).
class FireworkRotator : public engine::Component {
public:
    // Designer settings.
    float rotationInterval = 30.0f; // degrees
    float time = 1.0f;              // seconds

    engine::Tween rotationTween;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
