#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace game {

// The main-menu parent of the camera: while the camera hangs under it, it
// sways slowly about the vertical axis. The rig starts and stops it.
class CameraFocusPlayerWrapper : public engine::Component {
public:
    // Designer settings.
    float rotateTo = 0.0f; // world Y angle the sway turns to, degrees
    float time = 1.0f;     // seconds per sweep

    glm::vec3 defaultRotation{0.0f}; // local Euler angles before the first frame
    engine::Tween rotationTween;

    // Starts the endless back-and-forth sway (the camera became a child).
    void AddedChild();
    // Stops it and puts the wrapper back to its rest angles (the camera left).
    void RemovedChild();

protected:
    void OnStart() override;
};

} // namespace game
