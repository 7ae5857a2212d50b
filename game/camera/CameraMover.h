#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/combat/CameraRig.h"
#include "game/combat/CameraState.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class CameraFocusPlayerWrapper;

// The camera rig, on the main camera's object: answers each viewpoint request
// with a short scripted move towards a designer-placed waypoint and a change
// of what the camera follows. Between requests the camera keeps following its
// `target` smoothly (after each frame's updates). One per load of the main
// scene; the first becomes `instance` and later copies destroy their object.
//
// The rig starts in DEFAULT: it glides to the main-menu viewpoint, hangs
// itself under the swaying `playerFocusWrapper` and only then lets a level
// start (MainController.readyToStart). Delayed follow-ups of a request are
// never cancelled by a later one; they run when due (and die with the rig).
// It is the camera the fighters and the level ask for (CameraRig), and
// installs itself as that too.
class CameraMover : public engine::Component, public CameraRig {
public:
    static engine::Ref<CameraMover> instance;

    // Seconds of the scripted moves.
    static constexpr float DEFAULT_MOVE_TIME = 0.6f;
    static constexpr float FRUTTY_SELECT_MOVE_TIME = 0.75f;
    static constexpr float PLAYERS_HEAD_MOVE_TIME = 0.6f;
    static constexpr float LOOK_AT_PLAYER_RISE_TIME = 0.6f;
    // The opponent's draw turns the camera to both fighters this much later.
    static constexpr float BOT_DRAW_DELAY = 0.4f;
    static constexpr float GO_BACK_DELAY = 1.8f;
    // Smoothing times (seconds) the states write.
    static constexpr float QUEST_BOT_SMOOTH_TIME = 1.0f;
    static constexpr float THROWABLE_SMOOTH_TIME = 0.8f;
    static constexpr float FOLLOW_SMOOTH_TIME = 0.1f;
    static constexpr float GO_BACK_SMOOTH_TIME = 1.0f;
    // On a quest the look at the opponent stops this far short of it (metres
    // on the ground) and this high above its feet, over the runner's shoulder,
    // instead of diving to the opponent's feet past the runner.
    static constexpr float QUEST_BOT_VIEW_DISTANCE = 5.0f;
    static constexpr float QUEST_BOT_VIEW_HEIGHT = 2.4f;
    // While rotateToTarget, the share of the remaining turn taken per second.
    static constexpr float TURN_RATE = 4.0f;
    // The first follow of a quest swings the camera this many metres above
    // the higher end of its way, from the menu's view to the seat behind the runner.
    static constexpr float SWING_LIFT = 2.5f;

    // What the camera follows each frame; empty: no following.
    engine::Ref<engine::SceneObject> target;
    float smoothTime = 0.3f;   // seconds; designer start value, some states overwrite it
    float rotationTime = 1.0f; // seconds of the RotateToTarget turns (designer)
    glm::vec3 offset{0.0f};    // added to the target's world position (designer)
    engine::Ref<CameraFocusPlayerWrapper> playerFocusWrapper;
    // Viewpoints (designer). The turns read their local Euler angles as world
    // angles, so keep them at the scene root or under unturned parents.
    engine::Ref<engine::SceneObject> defaultWaypoint;
    engine::Ref<engine::SceneObject> lookAtPlayerWaypoint;
    engine::Ref<engine::SceneObject> lookAtPlayersHeadWaypoint;
    engine::Ref<engine::SceneObject> lookAtBotWaypoint;
    engine::Ref<engine::SceneObject> lookAtBothWaypoint;
    engine::Ref<engine::SceneObject> lookAtBotFromDistanceWaypoint;
    engine::Ref<engine::SceneObject> lookAtFruttySelectWaypoint;

    glm::vec3 velocity{0.0f};    // the follow smoothing's running state, units per second
    engine::Tween rotationTween; // the last RotateToTarget turn
    // While true, the follow also turns the camera towards the target's rotation.
    bool rotateToTarget = false;
    // The first FOLLOW_PLAYER request also turns the camera to the follow target.
    bool beginning = true;
    CameraState cameraState = CameraState::DEFAULT; // the last requested state

    // Requests a viewpoint. `targetToFollow` is read by LOOK_AT_THROWABLE and
    // FOLLOW_PLAYER only (it is kept as a safe handle), `smoothDelay`
    // (seconds) by FOLLOW_PLAYER only.
    void SetState(CameraState newState, engine::Transform* targetToFollow = nullptr,
                  float smoothDelay = 3.0f) override;
    // Turns the camera's world rotation to Euler angles (degrees) the short
    // way, in-out-quint, over `newRotationTime` seconds or `rotationTime` when
    // that is 0 or less. The turn goes to `rotationTween`.
    void RotateToTarget(const glm::vec3& rotateTo, float newRotationTime);
    // RotateToTarget(local Euler angles of lookAtBotFromDistanceWaypoint, 0).
    void TurnToDistantView() override;
    // Unparents the camera, keeping its world placement (the wrapper is not told).
    void LeaveMenuSway() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnAfterUpdate() override;

private:
    void Detach();
    void GlideTo(const engine::SceneObject& waypoint, float seconds, bool linear);
    void FinishDefault();
    // Over the runner to the seat behind it, while the first follow turns the camera.
    void SwingBehind(const engine::Transform& seat);
    // Where the follow heads for this frame: the target's position plus `offset`,
    // or the quest's viewpoint in front of the opponent.
    glm::vec3 FollowGoal(const engine::Transform& goal) const;
    // Runs `action` after `seconds` of scaled time, at once when that is 0 or less.
    void AfterOrNow(float seconds, std::function<void()> action);
};

} // namespace game
