#pragma once

#include "engine/core/Component.h"

namespace game {

// Spins its object about its own y axis at a steady rate, in step with physics.
class RubyRotation : public engine::Component {
public:
    // Designer settings: degrees per physics step (0.02 s); the sign turns the direction.
    float RotationSpeedAndSide = 2.0f;

protected:
    void OnPhysicsStep() override;
};

} // namespace game
