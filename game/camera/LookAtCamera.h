#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps the object's forward axis pointed at the main camera (the camera of
// the rig, else the match controller's camera), after each frame's updates.
// Does nothing while neither exists.
class LookAtCamera : public engine::Component {
protected:
    void OnAfterUpdate() override;
};

} // namespace game
