#include "game/combat/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bot.h"
#include "game/combat/CameraRig.h"
#include "game/combat/FightScreens.h"
#include "game/combat/LevelState.h"
#include "game/combat/OffRoadFall.h"
#include "game/combat/Player.h"
#include "game/combat/Throwable.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/WinConfetti.h"
#include "game/services/SoundSingleton.h"

namespace game {

namespace {

// Turn chain timings, seconds.
constexpr float SHOW_IN_HAND_DELAY = 0.4f;
constexpr float GROW_IN_TIME = 0.7f;
constexpr float HELD_START_SCALE = 0.05f;
constexpr float SPIN_TIME = 3.0f;
// Longer than SHOW_IN_HAND_DELAY, so the copy is already in the hand when BotDrawStep runs. The
// bot starts aiming 0.5 + 1.5 + 0.4 = 2.4 s after its turn step.
constexpr float DRAW_DELAY = 0.5f;
constexpr float CYLINDER_DELAY = 1.5f;
// Seconds into the winner's dance before the confetti show.
constexpr float CONFETTI_DELAY = 1.5f;
constexpr float AIM_DELAY = 0.4f;
constexpr float PLAYER_AIM_DELAY = 1.0f;
constexpr float WIN_SCREEN_DELAY = 4.0f;
constexpr float LOSE_SCREEN_DELAY = 2.0f;
constexpr float BODY_FALL_DELAY = 0.3f;
constexpr float DEFEATED_LAYER_DELAY = 2.0f;
constexpr float KNOCKED_RAGDOLL_TIME = 0.5f;
constexpr float KNOCKED_TURN_DELAY = 3.5f;
constexpr float HEAD_SHOT_TURN_DELAY = 0.5f;
constexpr float BODY_HIT_TURN_DELAY = 1.5f;
constexpr float SHRINK_DELAY = 0.8f;
constexpr float SHRINK_TIME = 0.4f;
constexpr float PRIZE_DELAY = 0.1f;
// Splashes of a hit vary in pitch so that a run of hits never sounds the same twice.
constexpr float SPLASH_PITCH_MIN = 0.8f;
constexpr float SPLASH_PITCH_MAX = 1.4f;

void SetGameState(GameState state) {
    if (LevelState* match = LevelState::current.Get()) {
        match->gameState = state;
    }
}

// One of two splash names with equal chance, at a drawn pitch. The draws are
// made even without a sound player, so that they never shift the game's later draws.
void PlaySplash(const char* first, const char* second) {
    const char* name = Eng().random.Range(0, 2) == 0 ? first : second;
    const float pitch = Eng().random.Range(SPLASH_PITCH_MIN, SPLASH_PITCH_MAX);
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlayWithPitch(name, pitch);
    }
}

void SetCameraState(CameraState state) {
    if (CameraRig* camera = CameraRig::current.Get()) {
        camera->SetState(state, nullptr, 3.0f);
    }
}

} // namespace

void PlayerController::OnCreate() {
    characterAnimator = GetInChildren<engine::Animator>(true);
}

void PlayerController::OnStart() {
    // Quest opponents stand in their ragdoll from the start; everyone else wakes it on a frutty's approach.
    if (!QuestLevel() || Get<Player>()) {
        DisableRagdoll(0.0f);
    }
}

bool PlayerController::QuestLevel() const {
    LevelState* match = LevelState::current.Get();
    return match && match->questLevel;
}

void PlayerController::PlayAnimation(std::string_view animationTrigger) {
    if (engine::Animator* animator = characterAnimator.Get()) {
        animator->SetTrigger(animationTrigger);
    }
}

void PlayerController::EquipThrowable(engine::SceneObject* selectedThrowable) {
    if (!selectedThrowable) {
        return;
    }
    PlayAnimation("DRAW");
    throwable = selectedThrowable;
    engine::Ref<engine::SceneObject> templateObject = selectedThrowable;
    // Until this runs, `throwable` points at the shared template, which is why UnequipThrowable
    // and RotateThrowable test IsTemplate. The Ref lets a template destroyed within the delay be
    // skipped.
    After(SHOW_IN_HAND_DELAY, [this, templateObject] {
        if (templateObject) {
            ShowInHand(*templateObject);
        }
    });
}

// Spawns at the right hand, or at the fighter's own transform when no hand is set; in that case
// the copy stays where it spawned, because Throwable::OnUpdate has nothing to follow.
void PlayerController::ShowInHand(engine::SceneObject& templateObject) {
    engine::Transform& at = rightHand ? rightHand->GetTransform() : GetTransform();
    engine::SceneObject& copy = GetWorld().Spawn(templateObject, nullptr, at.GetPosition(), at.GetRotation());
    if (auto* frutty = copy.Get<Throwable>()) {
        frutty->hand = rightHand;
    }
    throwable = &copy;
    copy.GetTransform().SetLocalScale(glm::vec3(HELD_START_SCALE));
    Eng().tweens.Scale(copy.GetTransform(), 1.0f, GROW_IN_TIME).SetEase(engine::Ease::OUT_BACK);
}

void PlayerController::UnequipThrowable() {
    if (engine::SceneObject* held = throwable.Get(); held && !held->IsTemplate()) {
        GetWorld().Destroy(*held);
    }
    throwable = nullptr;
}

void PlayerController::RotateThrowable() {
    const float turn = Eng().random.Range(360.0f, 1080.0f);
    engine::SceneObject* held = throwable.Get();
    if (!held || held->IsTemplate()) {
        return;
    }
    engine::Transform& t = held->GetTransform();
    const glm::vec3 euler = t.GetLocalEulerAngles();
    // The same angle goes to X and Y: a draw of 720 gives two full turns on each. BEYOND_360 is
    // needed because a shortest-path rotation would drop whole turns and leave that frutty still.
    const glm::vec3 end = euler + glm::vec3(turn, turn, 0.0f);
    Eng().tweens.LocalRotate(t, end, SPIN_TIME, engine::RotateMode::BEYOND_360).SetEase(engine::Ease::LINEAR);
}

// Strength 20 takes 30 health. A living fighter with a ragdoll is knocked over about one time in
// five. The turn delay chosen here replaces the 2 s step set when the frutty crossed the trigger
// point. A dead fighter is given a turn step too, since TurnStep is where the duel ends.
void PlayerController::HeadShot(int strength) {
    PlaySplash("splash", "splash2");
    DoDamage(HeadShotDamage(strength), true);
    const bool knockedOver = (alive && Eng().random.Value() > 0.8f) || !ragdoll;
    if (knockedOver) {
        if (!QuestLevel()) {
            NextMove(KNOCKED_TURN_DELAY);
        }
        DisableRagdoll(KNOCKED_RAGDOLL_TIME);
        PlayAnimation("FALL_BACKWARDS");
    } else if (!QuestLevel()) {
        NextMove(HEAD_SHOT_TURN_DELAY);
    }
}

// Strength is halved as an integer: 15 gives 7 + 7 = 14 damage. The turn comes after 1.5 s whether
// or not the fighter is knocked over.
void PlayerController::BodyHit(int strength) {
    PlaySplash("splash2", "splash3");
    DoDamage(BodyHitDamage(strength), false);
    if (!QuestLevel()) {
        NextMove(BODY_HIT_TURN_DELAY);
    }
    if ((alive && Eng().random.Value() > 0.5f) || !ragdoll) {
        PlayAnimation("FALL_FORWARD");
        DisableRagdoll(KNOCKED_RAGDOLL_TIME);
    }
    // A dead fighter with a ragdoll skips the block above, so no deactivation is scheduled to cut
    // short the ragdoll fall that DoDamage started.
    if (!alive) {
        PlayAnimation("FALL_FORWARD");
    }
}

void PlayerController::DoDamage(int damage, bool headshot) {
    // Clamps the role's health through the reference, so the health display updated afterwards
    // never reads a negative value. Checking the earlier `alive` keeps a further hit on a dead
    // fighter from tracing a second death.
    auto die = [this, headshot](int& health) {
        if (health > 0) {
            return false;
        }
        health = 0;
        const bool wasAlive = alive;
        alive = false;
        if (wasAlive) {
            Eng().trace.Emit("death", {{"fighter", Get<Player>() ? "player" : "bot"}});
        }
        if (headshot) {
            FallDown();
        } else {
            After(BODY_FALL_DELAY, [this] { FallDown(); });
        }
        return true;
    };
    auto trace = [&](const char* target, int health) {
        Eng().trace.Emit("hit", {{"target", target},
                                 {"zone", headshot ? "head" : "body"},
                                 {"damage", damage},
                                 {"health", health}});
    };

    if (Player* player = Get<Player>()) {
        player->health -= damage;
        // Traced before the death, so a log reads hit then death.
        trace("player", player->health > 0 ? player->health : 0);
        die(player->health);
        FightScreens::current.With([](FightScreens& screens) { screens.UpdatePlayerHealth(); });
    }
    if (Bot* bot = Get<Bot>()) {
        bot->health -= damage;
        trace("bot", bot->health > 0 ? bot->health : 0);
        if (die(bot->health)) {
            After(DEFEATED_LAYER_DELAY, [this] { Var::MoveToLayer(Object(), DEFEATED_LAYER); });
            if (LevelState* match = LevelState::current.Get(); match && match->playerSaver) {
                match->playerSaver->SetActive(false);
            }
        }
        FightScreens::current.With([](FightScreens& screens) { screens.UpdateBotHealth(); });
    }
}

// A ragdoll takes over the fall and ends the method, so the prize branch is reached only without
// one. That fighter shrinks between 0.8 and 1.2 s, and the prize follows at about 1.3 s. `isBoss`
// affects the explosion alone: `gotPrize` is set for other fighters too, and even when no prize is
// available to show.
void PlayerController::FallDown() {
    if (engine::Ragdoll* body = ragdoll.Get()) {
        body->SetDead();
        if (QuestLevel() && Get<Bot>()) {
            KnockOffRoad(*body);
        }
        return;
    }
    LevelState* match = LevelState::current.Get();
    if (isBoss && match && match->bossExplosion) {
        match->bossExplosion->SetActive(true);
    }
    Eng().tweens.Scale(GetTransform(), 0.0f, SHRINK_TIME).SetDelay(SHRINK_DELAY).OnComplete([this] {
        After(PRIZE_DELAY, [] {
            LevelState* level = LevelState::current.Get();
            if (!level) {
                return;
            }
            level->gotPrize = true;
            GameResources* catalogue = GameResources::instance.Get();
            if (catalogue && catalogue->IsPrizeAvailable()) {
                level->ShowPrizeBox();
            }
        });
    });
}

void PlayerController::KnockOffRoad(engine::Ragdoll& body) {
    const LevelState* match = LevelState::current.Get();
    const Player* runner = match ? match->player.Get() : nullptr;
    if (!runner) {
        return;
    }
    glm::vec3 away = GetTransform().GetPosition() - runner->GetTransform().GetPosition();
    away.y = 0.0f;
    away = glm::dot(away, away) > 1e-6f ? glm::normalize(away) : glm::vec3(0, 0, 1);
    const glm::vec3 side = glm::vec3(away.z, 0.0f, -away.x) * (Eng().random.Value() > 0.5f ? 1.0f : -1.0f);
    body.Push(away * KNOCK_BACK_SPEED + side * KNOCK_SIDE_SPEED + glm::vec3(0.0f, KNOCK_UP_SPEED, 0.0f));
    Object().Add<OffRoadFall>().ragdoll = &body;
}

void PlayerController::GetUp() {
    GetTransform().SetLocalPosition(glm::vec3(0.0f));
    if (engine::Ragdoll* body = ragdoll.Get()) {
        body->SetAlive();
    }
}

// Health is not restored here. It belongs to the role component, and a TurnStep that still finds
// it at 0 will not draw a frutty.
void PlayerController::RaiseFromDead() {
    alive = true;
    GetUp();
}

void PlayerController::EnableRagdoll() {
    if (engine::Ragdoll* body = ragdoll.Get()) {
        body->Object().SetActive(true);
    }
}

void PlayerController::DisableRagdoll(float delay) {
    After(delay, [this] {
        if (engine::Ragdoll* body = ragdoll.Get()) {
            body->Object().SetActive(false);
        }
    });
}

void PlayerController::NextMove(float moveDelay) {
    // Without this, a hit would add a second turn to the one the trigger point scheduled. On a
    // miss nothing replaces that earlier step, so the turn still passes.
    nextMoveTween.Kill();
    nextMoveTween = After(moveDelay, [this] { TurnStep(); });
}

// Reads health at the moment it runs, so a fatal hit ends the duel through the same NextMove call
// that otherwise continues it. The winner is reached through LevelState, because this body belongs
// to the loser. A defeated quest bot does nothing here.
void PlayerController::TurnStep() {
    LevelState* match = LevelState::current.Get();
    if (Bot* bot = Get<Bot>()) {
        if (bot->health > 0) {
            EquipThrowable(GameResources::GetThrowableByType(bot->selectedThrowable));
            After(DRAW_DELAY, [this] { BotDrawStep(); });
        } else if (!QuestLevel()) {
            SetCameraState(CameraState::LOOK_AT_PLAYER);
            if (match && match->player) {
                match->player->StartDancing();
            }
            if (match && !match->playerWinConfettiList.empty()) {
                const int pick = Eng().random.Range(0, static_cast<int>(match->playerWinConfettiList.size()));
                After(CONFETTI_DELAY, [confetti = match->playerWinConfettiList[pick]] {
                    if (WinConfetti* show = confetti.Get()) {
                        show->ShowConfetti();
                    }
                });
            }
            After(WIN_SCREEN_DELAY,
                  [] { FightScreens::current.With([](FightScreens& screens) { screens.ShowWin(); }); });
        }
    }
    if (Player* player = Get<Player>()) {
        if (player->health <= 0) {
            SetCameraState(CameraState::LOOK_AT_BOT);
            if (match && match->bot) {
                match->bot->StartDancing(0.0f);
            }
            After(LOSE_SCREEN_DELAY,
                  [] { FightScreens::current.With([](FightScreens& screens) { screens.ShowLose(); }); });
        } else {
            SetGameState(GameState::WAITING);
            EquipThrowable(GameResources::GetThrowableByType(Var::GetSelectedThrowable()));
            After(PLAYER_AIM_DELAY, [this] { PlayerAimsStep(); });
        }
    }
}

void PlayerController::BotDrawStep() {
    if (!QuestLevel()) {
        ActionSystem::onBotDraw();
    }
    After(CYLINDER_DELAY, [this] { BotNarrowStep(); });
}

void PlayerController::BotNarrowStep() {
    LevelState* match = LevelState::current.Get();
    Bot* bot = Get<Bot>();
    if (!QuestLevel() && match && bot) {
        match->ChangeCylinderSize(bot->cylinder.Get(), false);
    }
    After(AIM_DELAY, [this] { BotAimsStep(); });
}

void PlayerController::BotAimsStep() {
    // Set before the event because handlers run synchronously and should find the new state. In
    // the tutorial case TUTORIAL then replaces it.
    SetGameState(GameState::DODGING);
    if (!QuestLevel()) {
        ActionSystem::onBotStartAiming();
    }
    PlayAnimation("AIMING");
    if (!Var::GetTutorialShown() && !QuestLevel()) {
        // The chain stops here: the player's tap on the tutorial overlay throws for the bot.
        SetGameState(GameState::TUTORIAL);
        FightScreens::current.With([](FightScreens& screens) { screens.ShowTutorial(); });
        return;
    }
    // Added to the earlier steps, this puts the throw 3.4 to 4.4 s after the bot's turn step.
    After(Eng().random.Range(1.0f, 2.0f), [this] {
        if (Bot* bot = Get<Bot>()) {
            bot->ThrowThrowable();
        }
    });
}

// The event goes out before AIMING is set, so its handlers still see the previous state.
void PlayerController::PlayerAimsStep() {
    ActionSystem::StartAimingEvent();
    FightScreens::current.With([](FightScreens& screens) { screens.ShowAimer(true); });
    SetGameState(GameState::AIMING);
    LevelState* match = LevelState::current.Get();
    Player* player = Get<Player>();
    if (match && player) {
        match->ChangeCylinderSize(player->cylinder.Get(), false);
    }
}

// Hats are hidden first, or the previous skin's hat would stay on. If no material is found the
// current one remains, but the hat still changes.
void PlayerController::UpdateSkin(Skin::Type type) {
    DisableWearables();
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        if (auto material = GameResources::GetSkinMaterialByType(type)) {
            renderer->SetSharedMaterial(0, std::move(material));
        }
    }
    UpdateWearables(type);
}

void PlayerController::DisableWearables() {
    if (engine::SceneObject* hats = wearables.Get()) {
        for (engine::Transform* child : hats->GetTransform().Children()) {
            child->Object().SetActive(false);
        }
    }
}

void PlayerController::UpdateWearables(Skin::Type type) {
    engine::SceneObject* hats = wearables.Get();
    if (!hats) {
        return;
    }
    const std::string name = ToString(type);
    for (engine::Transform* child : hats->GetTransform().Children()) {
        // The link is the object's name, so renaming a hat child or changing the ToString text
        // breaks it. A skin with no matching child shows no hat.
        if (child->Object().Name() == name) {
            child->Object().SetActive(true);
        }
    }
}

} // namespace game
