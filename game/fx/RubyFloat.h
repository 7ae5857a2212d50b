#pragma once

#include "engine/core/Component.h"

namespace game {

// Bobs its object up by `moveInterval` world units and back, `moveTime`
// seconds each way, forever from its first frame (a floating gem or coin).
class RubyFloat : public engine::Component {
public:
    // Designer settings.
    float moveInterval = 0.25f; // world units
    float moveTime = 1.0f;      // seconds

protected:
    void OnStart() override;
};

} // namespace game
