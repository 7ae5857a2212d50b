#pragma once

#include "engine/core/Ref.h"
#include "game/combat/CameraState.h"

namespace engine {
class Transform;
}

namespace game {

// The camera as the fighters and the level ask for it: named viewpoints. The
// rig in the camera folder implements it and installs itself as `current`.
class CameraRig {
public:
    // The live rig; empty in a scene without one.
    static inline engine::Ref<CameraRig> current;

    // Requests a viewpoint. `targetToFollow` is read by LOOK_AT_THROWABLE and
    // FOLLOW_PLAYER only, `smoothDelay` (seconds) by FOLLOW_PLAYER only.
    virtual void SetState(CameraState newState, engine::Transform* targetToFollow, float smoothDelay) = 0;
    // The turn to the opponent seen from a distance as the player throws:
    // RotateToTarget with the local Euler angles of that viewpoint, nothing
    // without one.
    virtual void TurnToDistantView() = 0;
    // A level starts: the camera leaves the swaying main-menu wrapper, staying where it is.
    virtual void LeaveMenuSway() = 0;

protected:
    ~CameraRig() = default;
};

} // namespace game
