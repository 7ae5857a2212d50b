#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps its object over the player: each frame it takes the player's world
// x and z and keeps its own height (the environment sphere following a quest run).
class Sphere : public engine::Component {
protected:
    void OnUpdate() override;
};

} // namespace game
