#pragma once

#include "engine/core/Component.h"

namespace game {

// Grows its object along local z and/or y from 1 to the scale it has, over
// 0.5 s, each time it is enabled (a pedestal or a banner rising into place).
class GrowOnAxis : public engine::Component {
public:
    static constexpr float GROW_TIME = 0.5f; // seconds

    // Designer settings.
    bool zAxis = false;
    bool yAxis = false;

    // The last axis scale grown back to.
    float defaultScale = 1.0f;

protected:
    void OnEnable() override;
};

} // namespace game
