#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Copies another object's world position and rotation after each frame's
// updates, so it sees where tweens left that object.
class FollowObject : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectToFollow; // designer; empty: stays put

protected:
    void OnAfterUpdate() override;
};

} // namespace game
