#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps its object over (or under) another one across the ground after each
// frame's updates: x and z copied, its own height and rotation kept. The
// environment sphere follows the camera so: a quest runs far past the
// sphere's radius, and the sky must look the same wherever the camera goes.
class FollowAcrossGround : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectToFollow; // designer; empty: stays put

protected:
    void OnAfterUpdate() override;
};

} // namespace game
