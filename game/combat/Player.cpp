#include "game/combat/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/ButtonNavigator.h"
#include "game/combat/Bot.h"
#include "game/combat/CameraRig.h"
#include "game/combat/DodgeStep.h"
#include "game/combat/FightScreens.h"
#include "game/combat/LevelState.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RunnerTrigger.h"
#include "game/combat/ThrowFlight.h"
#include "game/combat/Throwable.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/services/SoundSingleton.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

namespace {

// Seconds.
constexpr float EQUIP_DELAY = 1.0f;
constexpr float READY_DELAY = 0.85f;
// Counted from the tap, like the two delays below: the swing is heard at 0.3 s, the frutty leaves
// at 0.455 s and the distant view is requested at 0.7 s.
constexpr float RELEASE_DELAY = 0.455f;
constexpr float DISTANT_VIEW_DELAY = 0.7f;
// The arm's swing is heard as it comes over, before the frutty leaves the hand.
constexpr float SWING_DELAY = 0.3f;
constexpr float SWING_PITCH_MIN = 0.9f;
constexpr float SWING_PITCH_MAX = 1.4f;
// This delay and the next count from the release, not from the tap, so QuestBotHit comes about
// 2.455 s after the tap.
constexpr float QUEST_CAMERA_BACK_DELAY = 1.2f;
constexpr float QUEST_NEXT_BOT_DELAY = 2.0f;
constexpr float TARGET_BOT_DELAY = 1.0f;
constexpr float TURN_TIME = 0.3f;
constexpr float SHOULDER_TURN_TIME = 0.2f;
constexpr float FENCE_DELAY = 0.5f;
constexpr float QUEST_WIN_SCREEN_DELAY = 1.0f;
constexpr float JUMP_TIME = 1.0f;
constexpr float STEER_RATE = 1.2f; // share of the turn per second of physics time
constexpr float END_SPEED = 15.0f; // units per second once the flight tweens are done
constexpr float MISS_END_SPEED = 5.0f;
// A local position for the follow target: to the right, above and behind. ShoulderLook uses its
// height and depth as offsets from the player's position.
const glm::vec3 SHOULDER_POSITION{2.06f, 2.61f, -5.54f};
constexpr float SHOULDER_YAW = -11.0f; // degrees: from the right shoulder, a little to the left
constexpr float AIM_HEIGHT = 1.5f;     // above the opponent's feet when it has no throw point
const glm::vec3 JUMP_FORCE{0.0f, 300.0f, 0.0f};

void PlayRunningLoop() {
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlayLoop("running");
    }
}

void StopRunningLoop() {
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->StopLooping();
    }
}

// A rotation that looks along `from` -> `to` on the ground plane (identity when they coincide).
glm::quat FlatLook(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 direction = to - from;
    direction.y = 0.0f;
    // Points with the same x and z leave no direction to normalize. The limit is on the squared
    // length, so it means closer than 0.0001 units.
    if (glm::dot(direction, direction) < 1e-8f) {
        return glm::quat(1, 0, 0, 0);
    }
    // Left-handed, so the identity rotation looks along +z, the same local axis OnPhysicsStep
    // pushes the runner along.
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
}

const char* AimTypeName(AimType aim) {
    switch (aim) {
    case AimType::PERFECT:
        return "PERFECT";
    case AimType::VERY_GOOD:
        return "VERY_GOOD";
    case AimType::GOOD:
        return "GOOD";
    case AimType::NORMAL:
        return "NORMAL";
    case AimType::BAD:
        return "BAD";
    case AimType::WORST:
        return "WORST";
    }
    return "UNKNOWN";
}

} // namespace

// The number of random draws depends on the grade: none for PERFECT, one for VERY_GOOD and GOOD,
// two for NORMAL and BAD, three for WORST. Adding, removing or reordering a draw shifts what later
// users of the same random source get.
Player::Offset Player::DrawOffset(AimType aim) {
    engine::Random& random = Eng().random;
    switch (aim) {
    case AimType::PERFECT:
        return {};
    case AimType::VERY_GOOD:
        return {random.Range(-0.2f, 0.2f), -0.84f};
    case AimType::GOOD:
        return {random.Range(-0.2f, 0.2f), -1.24f};
    case AimType::NORMAL: {
        // Drawn before the side. Written inside the braces below it would be drawn after it,
        // because their elements are evaluated left to right.
        const float dy = -0.85f + random.Range(0.0f, 0.1f);
        return {random.Value() > 0.5f ? 0.25f : -0.25f, dy};
    }
    case AimType::BAD: {
        const float a = random.Value();
        const float b = random.Range(0.0f, 0.05f);
        // Lands 0.4 to 0.45 to one side: a = 0.7 with b = 0.03 gives dx 0.43, and a = 0.2 with the
        // same b gives -0.43.
        return {a > 0.5f ? 0.4f + b : -0.4f - b, -0.94f};
    }
    case AimType::WORST: {
        const float u = random.Range(-1.0f, 2.0f);
        const float a = random.Value();
        const float b = random.Range(0.0f, 0.1f);
        // The side is 0.6 to 0.7 off, while the height runs from 1 above the target point to 2
        // below it: u = 1.5 gives dy -1.5.
        return {a > 0.5f ? 0.6f + b : -0.6f - b, -u};
    }
    }
    return {};
}

void Player::OnStart() {
    playerController = Get<PlayerController>();
    selectedDance = Var::GetSelectedDance();
    level = Var::GetPlayerLevel();
    strength = Var::GetPlayerStrength();
    // Current and starting health begin equal, one point higher per level: level 4 with a baseHp
    // of 10 would give 14.
    health = startingHealth = level + Var::baseHp;
    // Remembered before anything here moves the target, so that ResetFollowTargetTransform can
    // undo the shoulder seat set by TargetQuestBot.
    if (engine::SceneObject* target = followTarget.Get()) {
        followTargetDefaultPosition = target->GetTransform().GetLocalPosition();
        followTargetDefaultRotation = target->GetTransform().GetLocalRotation();
    }
    FightScreens::current.With([](FightScreens& screens) { screens.ShowPlayerHealth(true); });
    After(EQUIP_DELAY, [this] { EquipThrowable(); });
    // Registered under `this`, the key by which OnDisable removes it.
    ActionSystem::OnStartedAimingEvent.Add(
        this, [this] { HandleStartedAimingEvent(); }, GetLifetime());
    ActionSystem::onBotStartAiming.Assign(
        [this] {
            if (LevelState* match = LevelState::current.Get()) {
                match->ChangeCylinderSize(cylinder.Get(), true);
            }
        },
        GetLifetime());
    if (playerController) {
        playerController->UpdateSkin(Var::GetSelectedSkin());
    }
}

void Player::OnEnable() {
    fingerDownSubscription_ = Eng().touch.Subscribe(
        engine::Touch::Gesture::FINGER_DOWN,
        [this](const engine::Finger& finger) { HandleFingerDown(finger); }, GetLifetime());
}

void Player::OnDisable() {
    Eng().touch.Unsubscribe(fingerDownSubscription_);
    ActionSystem::OnStartedAimingEvent.Remove(this);
}

void Player::EquipThrowable() {
    if (playerController) {
        playerController->EquipThrowable(GameResources::GetThrowableByType(Var::GetSelectedThrowable()));
    }
}

void Player::UnequipThrowable() {
    if (playerController) {
        playerController->UnequipThrowable();
    }
}

void Player::StartDancing() {
    if (playerController) {
        playerController->PlayAnimation(ToString(selectedDance));
    }
}

void Player::HandleStartedAimingEvent() {
    if (playerController) {
        playerController->PlayAnimation("AIMING");
    }
    // Until this fires, a tap in AIMING does nothing, because ThrowThrowable returns at the flag.
    After(READY_DELAY, [this] { readyToThrow = true; });
}

void Player::OnUpdate() {
    engine::Input& input = Eng().input;
    const engine::ButtonNavigator* dialog = engine::ButtonNavigator::Current();
    if ((!dialog || !dialog->TakesEnter()) &&
        (input.TakeKeyDown(engine::Key::SPACE) || input.TakeKeyDown(engine::Key::RETURN))) {
        HandleSceneTap();
    }
}

void Player::HandleFingerDown(const engine::Finger& finger) {
    if (!finger.isOverGui) {
        HandleSceneTap();
    }
}

void Player::HandleSceneTap() {
    LevelState* match = LevelState::current.Get();
    if (!match) {
        return;
    }
    switch (match->gameState.Get()) {
    case GameState::MAIN_MENU:
        if (match->duelLevel || match->bossLevel) {
            match->StartDuel();
        } else if (match->questLevel) {
            match->StartQuest();
        }
        break;
    case GameState::TUTORIAL:
        TutorialTap();
        break;
    case GameState::AIMING:
        ThrowThrowable();
        break;
    case GameState::DODGING:
        Dodge();
        break;
    default:
        break;
    }
}

// The tap that closes the tutorial already counts as a dodge, and the opponent's throw follows 1
// to 2 s later. The match is used without a test here because HandleFingerDown, the caller, has
// just found it.
void Player::TutorialTap() {
    Dodge();
    FightScreens::current.With([](FightScreens& screens) { screens.HideTutorial(); });
    LevelState* match = LevelState::current.Get();
    match->gameState = GameState::DODGING;
    Var::SetTutorialShown(true);
    engine::Ref<Bot> bot = match->bot;
    // Holds the bot's reference rather than asking the match again, so the throw comes from the
    // opponent of this moment; it is tested after the delay because the bot may be gone by then.
    After(Eng().random.Range(1.0f, 2.0f), [bot] {
        if (bot) {
            bot->ThrowThrowable();
        }
    });
}

// The first half of a throw, run at the tap: camera, state, animation and grade. Release does the
// second half, when the arm has come over.
void Player::ThrowThrowable() {
    if (!readyToThrow) {
        return;
    }
    // Cleared at once, so a second tap during the swing cannot start another throw.
    // HandleStartedAimingEvent sets it again for the next turn.
    readyToThrow = false;
    LevelState* match = LevelState::current.Get();
    if (!match) {
        return;
    }
    FightScreens::current.With([](FightScreens& screens) { screens.ShowBotHealth(true); });

    // Duel and boss levels turn the camera at the tap and give the opponent its chance to dodge.
    // Quest levels skip both and move the camera in Release.
    if (!match->questLevel) {
        if (CameraRig* camera = cameraMover.Get()) {
            camera->TurnToDistantView();
        }
        if (match->bot) {
            match->bot->MaybeDodge();
        }
        After(DISTANT_VIEW_DELAY, [] {
            if (CameraRig* camera = CameraRig::current.Get()) {
                camera->SetState(CameraState::LOOK_AT_BOT_FROM_DISTANCE, nullptr, 3.0f);
            }
        });
    }
    match->gameState = GameState::WAITING;

    if (playerController) {
        playerController->PlayAnimation("THROWING");
        playerController->RotateThrowable();
    }
    // The grade is read at the tap, before the meter closes, and carried by value into Release.
    // Without screens the throw counts as PERFECT.
    AimType aim = AimType::PERFECT;
    FightScreens::current.With([&aim](FightScreens& screens) {
        aim = screens.AimGrade();
        screens.ShowAimer(false);
    });
    Eng().trace.Emit("throw", {{"by", "player"},
                               {"grade", AimTypeName(aim)},
                               {"frutty", static_cast<int>(Var::GetSelectedThrowable())}});
    After(SWING_DELAY, [] {
        // Drawn with or without a sound player, so the game's later draws stay put.
        const float pitch = Eng().random.Range(SWING_PITCH_MIN, SWING_PITCH_MAX);
        if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
            sound->PlayWithPitch("swing", pitch);
        }
    });
    After(RELEASE_DELAY, [this, aim] { Release(aim); });
}

void Player::Release(AimType aim) {
    LevelState* match = LevelState::current.Get();
    if (!match) {
        return;
    }
    // Drawn before the frutty and the opponent are checked, so the random sequence is the same
    // whether or not anything flies.
    const Offset offset = DrawOffset(aim);
    miss = aim == AimType::WORST;
    const engine::SceneObject* selected = GameResources::GetThrowableByType(Var::GetSelectedThrowable());
    float flightTime = ThrowFlight::FlightTime(selected);
    // Quest throws take half the time: a flight of 0.8 s becomes 0.4 s.
    if (match->questLevel) {
        flightTime *= 0.5f;
    }
    engine::SceneObject* frutty = playerController ? playerController->throwable.Get() : nullptr;
    Bot* bot = match->bot.Get();
    // Nothing is launched without a held frutty, when that frutty is a template, or when the
    // opponent has no throw point. The arming and the quest steps further down run all the same,
    // so a quest moves on even then.
    if (frutty && !frutty->IsTemplate() && bot && bot->throwPoint) {
        const glm::vec3 point = bot->throwPoint->GetTransform().GetPosition();
        // The offset shifts the target along world x and y only. The end velocity points along
        // world +z, at 15 units per second, or 5 after a WORST grade.
        ThrowFlight::Release(*frutty,
                             {.target = point + glm::vec3(offset.dx, offset.dy, 0.0f),
                              .duration = flightTime,
                              .verticalEase = match->questLevel ? nullptr : &throwableEase,
                              .endVelocity = glm::vec3(0, 0, 1) * (miss ? MISS_END_SPEED : END_SPEED),
                              .strength = strength,
                              .ownedByPlayer = true,
                              // A quest has no trigger points to remove it, and a miss falls for ever.
                              .removeAfter = match->questLevel ? flightTime + Throwable::DIE_DELAY : 0.0f});
    }
    if (playerController) {
        ThrowFlight::ArmAfterRelease(frutty, *playerController);
    }

    // On a quest the camera looks at the opponent at the release, returns to the player 1.2 s
    // later, and QuestBotHit follows 0.8 s after that.
    if (match->questLevel) {
        if (CameraRig* camera = cameraMover.Get()) {
            camera->SetState(CameraState::LOOK_AT_BOT, nullptr, 3.0f);
        }
        After(QUEST_CAMERA_BACK_DELAY, [this] {
            if (CameraRig* camera = cameraMover.Get()) {
                camera->SetState(CameraState::GO_BACK_TO_PLAYER, FollowTransform(), 3.0f);
            }
        });
        After(QUEST_NEXT_BOT_DELAY, [] {
            if (LevelState* m = LevelState::current.Get()) {
                m->QuestBotHit();
            }
        });
    }
}

void Player::Dodge() {
    // One step at a time: further calls are dropped until DodgeStep reports the body back in the
    // middle, 0.8 s later. The callback may hold `this` because the tweens, and the callback with
    // them, die with this object.
    if (dodging) {
        return;
    }
    dodging = true;
    DodgeStep::Run(GetTransform(), [this] { dodging = false; });
    if (playerController) {
        playerController->PlayAnimation("DODGE");
    }
}

void Player::StartMoving() {
    PlayRunningLoop();
    if (LevelState* match = LevelState::current.Get()) {
        match->gameState = GameState::RUNNING;
    }
    // From here on OnPhysicsStep pushes and steers. Gravity and the capsule, switched on below,
    // are left on by StopMoving.
    moveForward = true;
    if (playerController) {
        playerController->PlayAnimation("RUN");
    }
    if (auto* body = Get<engine::Rigidbody>()) {
        body->useGravity = true;
    }
    if (auto* capsule = Get<engine::CapsuleCollider>()) {
        capsule->SetEnabled(true);
    }
}

// Ends the pushing and steering but leaves the body's velocity and the match state alone. With
// `targetBot`, the state becomes AIMING one second later, in TargetQuestBot.
void Player::StopMoving(bool targetBot) {
    StopRunningLoop();
    moveForward = false;
    if (playerController) {
        playerController->PlayAnimation("IDLE");
    }
    if (targetBot) {
        After(TARGET_BOT_DELAY, [this] { TargetQuestBot(true); });
    }
}

void Player::TargetQuestBot(bool startAiming) {
    engine::Log::Debug("TARGET QUEST BOT");
    LevelState* match = LevelState::current.Get();
    Bot* bot = match ? match->bot.Get() : nullptr;
    if (bot) {
        if (engine::SceneObject* target = followTarget.Get()) {
            target->GetTransform().SetLocalPosition(SHOULDER_POSITION);
            Eng().tweens.LocalRotate(target->GetTransform(), ShoulderLook(*bot), SHOULDER_TURN_TIME);
        }
        const glm::vec3 self = GetTransform().GetPosition();
        const glm::vec3 other = bot->GetTransform().GetPosition();
        Eng().tweens.Rotate(GetTransform(), FlatLook(self, other), TURN_TIME);
        Eng().tweens.Rotate(bot->GetTransform(), FlatLook(other, self), TURN_TIME);
    }
    if (startAiming) {
        ActionSystem::StartAimingEvent();
        FightScreens::current.With([](FightScreens& screens) { screens.ShowAimer(true); });
        if (match) {
            match->gameState = GameState::AIMING;
        }
    }
}

glm::vec3 Player::ShoulderLook(const Bot& bot) const {
    // The seat over the shoulder looks a little left and down at the
    // opponent, once the player has turned to face it. The yaw difference of
    // the two fighters is no pitch: with the opponent facing the player it is
    // 180 degrees, which would turn the picture upside down.
    const glm::vec3 self = GetTransform().GetPosition();
    const glm::vec3 aim = bot.throwPoint
                              ? bot.throwPoint->GetTransform().GetPosition()
                              : bot.GetTransform().GetPosition() + glm::vec3(0.0f, AIM_HEIGHT, 0.0f);
    // SHOULDER_POSITION.z is negative, so subtracting it adds the 5.54 units the seat lies behind
    // the player. With the player at the origin and the aim point 10 units away at height 1.5,
    // `ahead` is 15.54 and `drop` is 1.11, a pitch of about 4.1 degrees.
    const float ahead = glm::length(glm::vec2(aim.x - self.x, aim.z - self.z)) - SHOULDER_POSITION.z;
    const float drop = self.y + SHOULDER_POSITION.y - aim.y;
    return {glm::degrees(std::atan2(drop, ahead)), SHOULDER_YAW, 0.0f};
}

engine::Transform* Player::FollowTransform() const {
    return followTarget ? &followTarget->GetTransform() : nullptr;
}

void Player::ResetFollowTargetTransform() {
    if (engine::SceneObject* target = followTarget.Get()) {
        target->GetTransform().SetLocalPosition(followTargetDefaultPosition);
        target->GetTransform().SetLocalRotation(followTargetDefaultRotation);
    }
}

void Player::Jump() {
    LevelState* match = LevelState::current.Get();
    if (!match) {
        return;
    }
    match->gameState = GameState::JUMPING;
    if (auto* body = Get<engine::Rigidbody>()) {
        body->AddRelativeForce(JUMP_FORCE);
    }
    if (playerController) {
        playerController->PlayAnimation("JUMP");
    }
    StopRunningLoop();
    // The jump ends after a fixed second, not on landing.
    After(JUMP_TIME, [this] {
        LevelState* m = LevelState::current.Get();
        // If the state has moved on during that second, the run animation, state and sound must
        // not be brought back over it.
        if (m && m->gameState == GameState::JUMPING) {
            if (playerController) {
                playerController->PlayAnimation("RUN");
            }
            m->gameState = GameState::RUNNING;
            PlayRunningLoop();
        }
    });
}

void Player::OnPhysicsStep() {
    if (!moveForward) {
        return;
    }
    // The limit compares the whole velocity, falling included. Above it the push merely stops;
    // nothing here brakes the body.
    if (auto* body = Get<engine::Rigidbody>(); body && glm::length(body->Velocity()) <= maxSpeed) {
        body->AddRelativeForce({0.0f, 0.0f, moveSpeed});
        // A tenth of the running force also lifts the runner: a `moveSpeed` of 200 pushes 200
        // forward and 20 up.
        body->AddRelativeForce({0.0f, moveSpeed / 10.0f, 0.0f});
    }
    SteerTowardsWaypoint();
}

void Player::SteerTowardsWaypoint() {
    LevelState* match = LevelState::current.Get();
    const engine::SceneObject* next = match ? match->NextWaypoint() : nullptr;
    if (!next) {
        return;
    }
    const glm::vec3 waypoint = next->GetTransform().GetPosition();
    const glm::quat wanted = FlatLook(GetTransform().GetPosition(), waypoint);
    // With a physics step of 0.02 s the share is 0.024 of the angle still left. The turn therefore
    // slows as it nears the wanted direction; the clamp keeps slerp from overshooting it.
    const float share = glm::clamp(engine::Time::FIXED_DELTA * STEER_RATE, 0.0f, 1.0f);
    GetTransform().SetRotation(glm::slerp(GetTransform().GetRotation(), wanted, share));
}

void Player::OnTriggerEntered(engine::Collider& other) {
    engine::SceneObject& touched = other.Object();
    if (auto* trigger = touched.Get<RunnerTrigger>()) {
        trigger->RunnerEntered(*this);
    }
    // An opponent left standing on the road is taken off it as a whole: only
    // the touched hit volume going would leave its body to be run through.
    if (Bot* standing = touched.GetInParent<Bot>()) {
        standing->Object().SetActive(false);
    }
}

void Player::MeetOpponents() {
    Eng().trace.Emit("encounter");
    Var::coinPitch = 1.0f;
    StopMoving(true);
}

// The runner stops at once, the fence opens with the win animation 0.5 s later, and the win screen
// follows at 1.5 s. `releaseFence` is moved into the delayed call and called without a test, so it
// must not be empty.
void Player::ReachFinish(std::function<void()> releaseFence) {
    Eng().trace.Emit("finish");
    StopMoving(false);
    After(FENCE_DELAY, [this, releaseFence = std::move(releaseFence)] {
        releaseFence();
        if (playerController) {
            playerController->PlayAnimation("QUEST_WIN");
        }
        After(QUEST_WIN_SCREEN_DELAY,
              [] { FightScreens::current.With([](FightScreens& screens) { screens.ShowWin(); }); });
    });
}

} // namespace game
