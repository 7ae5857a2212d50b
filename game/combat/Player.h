#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/tween/Curve.h"
#include "game/combat/AimType.h"
#include "game/data/DanceType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace game {

class Bot;
class CameraRig;
class PlayerController;

// The human player's fighter role, beside its PlayerController: turns taps into
// actions by match state, throws with the aim meter's grade, dodges, and on
// quest levels runs along the road and faces each opponent in turn. Owns the
// player's health, level and strength for one level.
class Player : public engine::Component {
public:
    // Where the player's throw lands for a grade, relative to the target point (world units).
    struct Offset {
        float dx = 0.0f;
        float dy = 0.0f;
    };
    // Draws the offset of a grade from the engine's random source.
    static Offset DrawOffset(AimType aim);

    // Designer settings.
    engine::Ref<engine::SceneObject> throwPoint; // where the opponent's frutties are aimed
    engine::Ref<CameraRig> cameraMover;          // the camera rig, the same as CameraRig::current
    engine::Curve throwableEase;                 // vertical easing of duel throws; empty: linear
    engine::Ref<engine::SceneObject> cylinder;
    engine::Ref<engine::SceneObject> followTarget; // what the camera follows on quest levels
    float moveSpeed = 0.0f;                        // running force, newtons
    float maxSpeed = 0.0f;                         // units per second above which no running force is added

    int health = 0;
    int startingHealth = 0;
    int level = 1;
    int strength = 0;
    bool moveForward = false;
    engine::Ref<PlayerController> playerController;
    // A tap may throw: from 0.85 s after aiming started until the throw.
    bool readyToThrow = false;
    // The latest throw was graded WORST; its flight ends slowly.
    bool miss = false;
    DanceType selectedDance = DanceType::DANCE1;
    bool dodging = false;
    glm::vec3 followTargetDefaultPosition{0.0f};
    glm::quat followTargetDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void EquipThrowable();
    void UnequipThrowable();
    void StartDancing();
    // Quest running: start, stop (and face the next opponent 1 s later when asked).
    void StartMoving();
    void StopMoving(bool targetBot);
    // Turns to face the level's bot (and it to face the player); with
    // `startAiming`, opens the aim meter.
    void TargetQuestBot(bool startAiming);
    void ResetFollowTargetTransform();
    void HandleStartedAimingEvent();
    // The tap dispatcher, by match state; a finger over the interface is ignored.
    void HandleFingerDown(const engine::Finger& finger);
    // What a tap in the scene does now; Space and Enter do it too while no dialog takes them.
    void HandleSceneTap();
    void ThrowThrowable();
    void Dodge();
    void Jump();
    // The quest road's triggers: the runner stops before the opponents of a
    // road piece, or at the finish gate, which `releaseFence` opens 0.5 s later.
    void MeetOpponents();
    void ReachFinish(std::function<void()> releaseFence);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    void Release(AimType aim);
    void TutorialTap();
    void SteerTowardsWaypoint();
    engine::Transform* FollowTransform() const;
    // Local Euler angles of the follow target that look from the shoulder seat at `bot`.
    glm::vec3 ShoulderLook(const Bot& bot) const;

    int fingerDownSubscription_ = 0;
};

} // namespace game
