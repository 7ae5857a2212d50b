#include "game/camera/CameraMover.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/camera/CameraFocusPlayerWrapper.h"
#include "game/camera/SmoothDamp.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/match/MainController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

engine::Ref<CameraMover> CameraMover::instance;

namespace {

// Gives a handle that can be held over later frames; a null transform gives an empty one, which as
// `target` means no following.
engine::Ref<engine::SceneObject> ObjectOf(engine::Transform* transform) {
    return transform ? &transform->Object() : nullptr;
}

// The current opponent's transform, or null outside a match.
engine::Transform* CurrentBotTransform() {
    MainController* controller = MainController::instance.Get();
    Bot* bot = controller ? controller->bot.Get() : nullptr;
    return bot ? &bot->GetTransform() : nullptr;
}

// The point the camera trails behind the running player, or null.
engine::Transform* PlayerFollowTarget() {
    MainController* controller = MainController::instance.Get();
    Player* player = controller ? controller->player.Get() : nullptr;
    engine::SceneObject* follow = player ? player->followTarget.Get() : nullptr;
    return follow ? &follow->GetTransform() : nullptr;
}

} // namespace

void CameraMover::OnCreate() {
    if (instance && instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    instance = this;
    current = this;
}

void CameraMover::OnStart() {
    if (instance.Get() != this) {
        return; // a second rig, on its way out
    }
    SetState(CameraState::DEFAULT);
    ActionSystem::onBotDraw.Assign(
        [this] { AfterOrNow(BOT_DRAW_DELAY, [this] { SetState(CameraState::LOOK_AT_BOTH); }); },
        GetLifetime());
}

void CameraMover::OnAfterUpdate() {
    engine::SceneObject* followed = target.Get();
    if (!followed) {
        return;
    }
    const float dt = Eng().time.DeltaTime();
    engine::Transform& self = GetTransform();
    const engine::Transform& goal = followed->GetTransform();
    // `velocity` is carried over when `target` changes, so the camera bends towards the new goal
    // instead of starting again from rest.
    self.SetPosition(SmoothDamp(self.GetPosition(), FollowGoal(goal), velocity, smoothTime, dt));
    // At 60 frames a second the factor is about 0.067 of the remaining angle; for a frame of a
    // quarter second or longer the clamp makes it 1, which lands on the goal without passing it.
    if (rotateToTarget) {
        self.SetRotation(
            glm::slerp(self.GetRotation(), goal.GetRotation(), std::clamp(dt * TURN_RATE, 0.0f, 1.0f)));
    }
}

glm::vec3 CameraMover::FollowGoal(const engine::Transform& goal) const {
    const MainController* controller = MainController::instance.Get();
    if (cameraState != CameraState::LOOK_AT_BOT || !controller || !controller->questLevel) {
        return goal.GetPosition() + offset;
    }
    // The camera approaches from the side it is already on, measured on the ground only, and
    // `offset` plays no part: with the opponent at the origin and the camera at (0, 3, -12), the
    // goal is (0, 2.4, -5).
    glm::vec3 back = GetTransform().GetPosition() - goal.GetPosition();
    back.y = 0.0f;
    const float length = glm::length(back);
    // Straight above the opponent there is no ground direction to normalize; zero avoids the
    // division and puts the goal right over its feet.
    back = length > 1e-4f ? back / length : glm::vec3(0.0f);
    return goal.GetPosition() + back * QUEST_BOT_VIEW_DISTANCE + glm::vec3(0.0f, QUEST_BOT_VIEW_HEIGHT, 0.0f);
}

void CameraMover::SetState(CameraState newState, engine::Transform* targetToFollow, float smoothDelay) {
    cameraState = newState;
    MainController* controller = MainController::instance.Get();

    switch (newState) {
    case CameraState::DEFAULT:
        target = nullptr;
        if (controller) {
            controller->gameState = GameState::WAITING;
        }
        if (engine::SceneObject* waypoint = defaultWaypoint.Get()) {
            Eng().tweens.Rotate(GetTransform(), waypoint->GetTransform().GetEulerAngles(), DEFAULT_MOVE_TIME);
            Eng()
                .tweens.Move(GetTransform(), waypoint->GetTransform().GetPosition(), DEFAULT_MOVE_TIME)
                .OnComplete([this] { FinishDefault(); });
        } else {
            // Without a viewpoint the camera stays, but the level must still become startable.
            AfterOrNow(DEFAULT_MOVE_TIME, [this] { FinishDefault(); });
        }
        break;

    case CameraState::LOOK_AT_FRUTTY_SELECT:
        Detach();
        if (engine::SceneObject* waypoint = lookAtFruttySelectWaypoint.Get()) {
            GlideTo(*waypoint, FRUTTY_SELECT_MOVE_TIME, true);
        }
        break;

    case CameraState::LOOK_AT_PLAYERS_HEAD:
        target = nullptr;
        if (engine::SceneObject* waypoint = lookAtPlayersHeadWaypoint.Get()) {
            GlideTo(*waypoint, PLAYERS_HEAD_MOVE_TIME, false);
        }
        break;

    case CameraState::LOOK_AT_PLAYER:
        Detach();
        target = lookAtPlayerWaypoint;
        if (engine::SceneObject* waypoint = lookAtPlayerWaypoint.Get()) {
            Eng()
                .tweens
                .MoveY(GetTransform(), waypoint->GetTransform().GetPosition().y, LOOK_AT_PLAYER_RISE_TIME)
                .OnComplete([this] {
                    if (engine::SceneObject* current = target.Get()) {
                        RotateToTarget(current->GetTransform().GetLocalEulerAngles(), 0.0f);
                    }
                });
        }
        break;

    case CameraState::LOOK_AT_BOT:
        Detach();
        if (controller && controller->questLevel) {
            smoothTime = QUEST_BOT_SMOOTH_TIME;
            target = ObjectOf(CurrentBotTransform());
            rotateToTarget = false;
        } else if (engine::SceneObject* waypoint = lookAtBotWaypoint.Get()) {
            RotateToTarget(waypoint->GetTransform().GetLocalEulerAngles(), 0.0f);
            // Following only from halfway through the turn keeps the picture from swinging sideways first.
            AfterOrNow(rotationTime * 0.5f, [this] { target = lookAtBotWaypoint; });
        }
        break;

    case CameraState::LOOK_AT_BOT_FROM_DISTANCE:
    case CameraState::LOOK_AT_BOTH: {
        Detach();
        const engine::Ref<engine::SceneObject>& waypoint =
            newState == CameraState::LOOK_AT_BOTH ? lookAtBothWaypoint : lookAtBotFromDistanceWaypoint;
        target = waypoint;
        if (waypoint) {
            RotateToTarget(waypoint->GetTransform().GetLocalEulerAngles(), 0.0f);
        }
        break;
    }

    case CameraState::LOOK_AT_THROWABLE:
        Detach();
        smoothTime = THROWABLE_SMOOTH_TIME;
        target = ObjectOf(targetToFollow);
        break;

    case CameraState::FOLLOW_PLAYER: {
        Detach();
        const engine::Ref<engine::SceneObject> follow = ObjectOf(targetToFollow);
        if (beginning) {
            beginning = false;
            if (follow) {
                RotateToTarget(follow->GetTransform().GetLocalEulerAngles(), 0.0f);
                SwingBehind(follow->GetTransform());
            }
        }
        AfterOrNow(smoothDelay / 3.0f, [this, follow] {
            target = follow;
            rotateToTarget = true;
        });
        AfterOrNow(smoothDelay, [this] { smoothTime = FOLLOW_SMOOTH_TIME; });
        break;
    }

    case CameraState::GO_BACK_TO_PLAYER: {
        smoothTime = GO_BACK_SMOOTH_TIME;
        const engine::Ref<engine::SceneObject> follow = ObjectOf(PlayerFollowTarget());
        target = follow;
        AfterOrNow(GO_BACK_DELAY, [this, follow] {
            SetState(CameraState::FOLLOW_PLAYER, follow ? &follow->GetTransform() : nullptr, 0.0f);
        });
        break;
    }
    }
}

void CameraMover::RotateToTarget(const glm::vec3& rotateTo, float newRotationTime) {
    const float seconds = newRotationTime > 0.0f ? newRotationTime : rotationTime;
    rotationTween = Eng()
                        .tweens.Rotate(GetTransform(), rotateTo, seconds, engine::RotateMode::SHORTEST)
                        .SetEase(engine::Ease::IN_OUT_QUINT);
}

void CameraMover::SwingBehind(const engine::Transform& seat) {
    // Turned where it stands, the camera would look down the road from the
    // menu's viewpoint in front of the runner, at the height of the coins,
    // until the follow pulled it back through the fighter.
    engine::Transform& self = GetTransform();
    const glm::vec3 from = self.GetPosition();
    const glm::vec3 to = FollowGoal(seat);
    glm::vec3 over = (from + to) * 0.5f;
    over.y = std::max(from.y, to.y) + SWING_LIFT;
    Eng()
        .tweens
        .Path([&self] { return self.GetPosition(); }, [&self](const glm::vec3& p) { self.SetPosition(p); },
              {over, to}, rotationTime)
        .SetEase(engine::Ease::IN_OUT_QUINT)
        .SetLink(GetLifetime());
}

void CameraMover::TurnToDistantView() {
    if (const engine::SceneObject* waypoint = lookAtBotFromDistanceWaypoint.Get()) {
        RotateToTarget(waypoint->GetTransform().GetLocalEulerAngles(), 0.0f);
    }
}

void CameraMover::LeaveMenuSway() {
    GetTransform().SetParent(nullptr, true);
}

void CameraMover::Detach() {
    GetTransform().SetParent(nullptr, true);
    // The camera is unparented first, since RemovedChild snaps the wrapper back to its rest angles
    // and would swing a camera still hanging under it.
    if (CameraFocusPlayerWrapper* wrapper = playerFocusWrapper.Get()) {
        wrapper->RemovedChild();
    }
}

void CameraMover::GlideTo(const engine::SceneObject& waypoint, float seconds, bool linear) {
    const engine::Transform& goal = waypoint.GetTransform();
    engine::Tween move = Eng().tweens.Move(GetTransform(), goal.GetPosition(), seconds);
    engine::Tween turn = Eng().tweens.Rotate(GetTransform(), goal.GetEulerAngles(), seconds);
    if (linear) {
        move.SetEase(engine::Ease::LINEAR);
        turn.SetEase(engine::Ease::LINEAR);
    }
}

void CameraMover::FinishDefault() {
    if (CameraFocusPlayerWrapper* wrapper = playerFocusWrapper.Get()) {
        engine::Transform& wrapperTransform = wrapper->GetTransform();
        // When the camera already hangs here the sway is left running; another AddedChild would
        // restart it from the angle it has reached.
        if (GetTransform().Parent() != &wrapperTransform) {
            wrapper->AddedChild();
        }
        GetTransform().SetParent(&wrapperTransform, true);
    }
    // Reached without a wrapper too, so a scene that has no menu sway can still start its level.
    if (MainController* controller = MainController::instance.Get()) {
        controller->readyToStart = true;
        Eng().trace.Emit("ready");
    }
}

void CameraMover::AfterOrNow(float seconds, std::function<void()> action) {
    if (seconds <= 0.0f) {
        action();
        return;
    }
    After(seconds, std::move(action));
}

} // namespace game
