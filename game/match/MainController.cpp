#include "game/match/MainController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bot.h"
#include "game/combat/CameraRig.h"
#include "game/combat/FightScreens.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/CylinderBottom.h"
#include "game/match/CylinderTop.h"
#include "game/match/LevelGenerator.h"
#include "game/match/LevelScreens.h"
#include "game/match/QuestRoad.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"

#include <algorithm>

namespace game {

engine::Ref<MainController> MainController::instance;

namespace {

// Seconds.
constexpr float LEVEL_BANNER_DELAY = 0.3f;
// Counted from the level start, like the delay above, so the banner shows for 2.1 - 0.3 = 1.8 s.
// It must stay the larger of the two.
constexpr float LEVEL_BANNER_HIDE = 2.1f;
constexpr float LOOK_AT_BOTH_DELAY = 4.0f;
constexpr float FIRST_AIM_DELAY = 2.0f;
constexpr float CAMERA_SMOOTH_DELAY = 3.0f;
constexpr float NEXT_QUEST_BOT_DELAY = 1.0f;
constexpr float REMATCH_TURN_DELAY = 2.0f;
constexpr float CYLINDER_TIME = 0.5f;
constexpr float BIG_CYLINDER = 7.0f;
constexpr float SMALL_CYLINDER = 2.0f;
constexpr float PRIZE_BOX_DROP = 3.0f;

// An empty reference, or an opponent without a controller, counts as not alive, so gaps in a
// road's list are passed over like the fallen.
bool Alive(const engine::Ref<Bot>& opponent) {
    return opponent && opponent->playerController && opponent->playerController->alive;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

} // namespace

void MainController::OnCreate() {
    // The first controller keeps the role; a later one destroys its own object and leaves both
    // references as they are.
    if (instance) {
        GetWorld().Destroy(Object());
    } else {
        instance = this;
        current = this;
    }
    player = GetWorld().FindFirst<Player>();
}

void MainController::OnStart() {
    Eng().time.SetTargetFrameRate(60);
    Eng().renderSettings.fogDensity = 0.0f;

    // Must be filled before PrepareQuestScenery, which takes the first name from it.
    roadList = LevelGenerator::GenerateLevel();
    Eng().trace.Emit("roads", {{"names", roadList}});

    if (!Var::GetGdprShown()) {
        // Stored before the panel opens: a crash while it shows must not show it again.
        Var::SetGdprShown(true);
        LevelScreens::current.With([](LevelScreens& screens) { screens.ShowGdprMenu(); });
    }

    ChooseLevelKind();

    if (questLevel) {
        PrepareQuestScenery();
    } else {
        SetActive(questWrapper, false);
    }

    // Looked up only now, after the level kind has switched fighters on or off and a quest has
    // spawned its first piece.
    bot = GetWorld().FindFirst<Bot>();

    After(0.5f, [] { LevelScreens::current.With([](LevelScreens& screens) { screens.ShowMain(); }); });
    // The state holds at once, while the menu screen follows half a second later.
    gameState = GameState::MAIN_MENU;

    ShowReward();
    SetEnvironment();

    // The ad controller decides whether one really shows.
    if (AdController* ads = AdController::instance.Get()) {
        ads->ShowInterstitial();
    }
}

void MainController::OnUpdate() {
    // Over an advert the back key belongs to the advert.
    if (Eng().input.GetKeyDown(engine::Key::ESCAPE) && !Eng().ads.Shown()) {
        LevelScreens::current.With([](LevelScreens& screens) { screens.ShowQuit(); });
    }
}

void MainController::ChooseLevelKind() {
    const int cooldown = Var::GetBossCooldown();
    const char* kind;
    // A positive cooldown makes this level a quest and is stored one lower: from 2, two quests
    // follow (2 to 1, 1 to 0), and the level after them is a duel or a boss and draws a new
    // cooldown.
    if (cooldown > 0) {
        Var::SetBossCooldown(cooldown - 1);
        SetActive(botObject, true);
        duelLevel = false;
        questLevel = true;
        SetActive(duelWrapper, false);
        if (GameResources* catalogue = GameResources::instance.Get()) {
            // Flipped once for each quest level; StartQuest reports the value chosen here.
            catalogue->snowQuest = !catalogue->snowQuest;
        }
        kind = "QUEST";
    } else {
        Var::SetBossCooldown(Eng().random.Range(Var::minBossCooldown, Var::maxBossCooldown));
        if (Var::GetLastTimeBoss()) {
            duelLevel = true;
            bossLevel = false;
            Var::SetLastBattleBoss(false);
            kind = "DUEL";
        } else {
            // The ordinary opponent goes off before a boss comes on; in the other order this
            // search could find the boss and switch that off instead.
            if (Bot* first = GetWorld().FindFirst<Bot>()) {
                first->Object().SetActive(false);
            }
            if (!bossObjects.empty()) {
                // The upper bound is left out, so the size itself is the right limit: three bosses
                // give 0, 1 or 2.
                SetActive(bossObjects[Eng().random.Range(0, static_cast<int>(bossObjects.size()))], true);
            }
            duelLevel = false;
            bossLevel = true;
            Var::SetLastBattleBoss(true);
            kind = "BOSS";
        }
    }
    Eng().trace.Emit("level", {{"kind", kind}});
}

void MainController::PrepareQuestScenery() {
    SetActive(questWrapper, true);
    // No piece is current yet, so this one is placed at startingPoint.
    AddNextRoad();
    if (engine::MeshRenderer* sphere = sphereRenderer.Get()) {
        Eng().tweens.MoveY(sphere->GetTransform(), 0.0f, 2.0f);
    }
    // Thickens the fog from the zero set in OnStart to 0.005 over one second. The link ends the
    // tween with this component, so it does not go on writing to the global settings.
    Eng()
        .tweens.Value(0.0f, 0.005f, 1.0f, [](float density) { Eng().renderSettings.fogDensity = density; })
        .SetLink(GetLifetime());
}

void MainController::ShowReward() {
    const int cooldown = Var::GetRewardCooldown();
    // A stored 3 lets three level starts pass (to 2, 1, 0) and opens the pop-up on the fourth,
    // which also draws the next count.
    if (cooldown > 0) {
        Var::SetRewardCooldown(cooldown - 1);
        return;
    }
    LevelScreens::current.With([](LevelScreens& screens) { screens.ShowReward(); });
    Var::SetRewardCooldown(Eng().random.Range(Var::minRewardCooldown, Var::maxRewardCooldown));
}

void MainController::SetEnvironment() {
    const int cooldown = Var::GetEnvironmentCooldown();
    // With environmentCooldown at 3, the start that advances the environment stores 3, the next
    // three count down to 0, and the one after advances again, so each number lasts four starts.
    if (cooldown <= 0) {
        Var::SetEnvironmentCooldown(Var::environmentCooldown);
        Var::SetCurrentEnvironment(Var::GetCurrentEnvironment() + 1);
    } else {
        Var::SetEnvironmentCooldown(cooldown - 1);
    }

    GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue || catalogue->environmentList.empty()) {
        return;
    }
    const int count = static_cast<int>(catalogue->environmentList.size());
    const int stored = Var::GetCurrentEnvironment();
    // Environments come in list order until the stored number passes the end, then at random on
    // each start: with four entries, 3 picks the last, while 4 or more draws from 0 to 3.
    const int index = stored < count ? stored : Eng().random.Range(0, count);
    const EnvironmentType type = catalogue->environmentList[index];
    ApplyEnvironment(type);
    Eng().trace.Emit("environment", {{"index", index}, {"type", std::string(ToString(type))}});
}

void MainController::ApplyEnvironment(EnvironmentType type) {
    // Needs a live catalogue; SetEnvironment has checked that before it calls.
    GameResources& catalogue = *GameResources::instance;
    if (engine::MeshRenderer* sphere = sphereRenderer.Get()) {
        sphere->SetSharedMaterial(0, catalogue.GetSphereMaterialByType(type));
    }
    if (auto background = catalogue.GetBackgroundMaterialByType(type)) {
        if (engine::Camera* camera = mainCamera.Get()) {
            camera->backgroundColor = background->color;
        }
        // Fog takes the background's colour, so distant objects fade into it instead of standing
        // out against it.
        Eng().renderSettings.fogColor = background->color;
    }
    auto top = catalogue.GetCylinderTopMaterialByType(type);
    // Pedestal parts are found by their marker, so a new pedestal needs only the marker and a
    // renderer on the same object to be painted.
    for (CylinderTop* marker : GetWorld().FindAll<CylinderTop>()) {
        if (auto* renderer = marker->Get<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(0, top);
        }
    }
    auto bottom = catalogue.GetCylinderBottomMaterialByType(type);
    for (CylinderBottom* marker : GetWorld().FindAll<CylinderBottom>()) {
        if (auto* renderer = marker->Get<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(0, bottom);
        }
    }
}

std::string MainController::GetNextRoadName() {
    // Past the end of the list the name is empty, which makes AddNextRoad stop. The position moves
    // on before the template is looked up, so a name without a template is used up as well.
    std::string name =
        currentRoad < static_cast<int>(roadList.size()) ? roadList[currentRoad] : std::string();
    ++currentRoad;
    return name;
}

void MainController::AddNextRoad() {
    engine::SceneObject* anchor = currentQuestRoad ? currentQuestRoad->nextRoad.Get() : startingPoint.Get();
    if (!anchor) {
        return;
    }
    const std::string name = GetNextRoadName();
    if (name.empty()) {
        return;
    }
    engine::Log::Debug(name);
    Eng().trace.Emit("road", {{"name", name}});
    GameResources* catalogue = GameResources::instance.Get();
    engine::SceneObject* templ = catalogue ? catalogue->GetRoad(name) : nullptr;
    if (!templ) {
        return;
    }
    engine::Transform* parent = questWrapper ? &questWrapper->GetTransform() : nullptr;
    engine::SceneObject& road = GetWorld().Spawn(*templ, parent, anchor->GetTransform().GetPosition(),
                                                 anchor->GetTransform().GetRotation());
    if (!currentQuestRoad) {
        currentQuestRoad = road.Get<QuestRoad>();
    }
}

CameraRig* MainController::Rig() const {
    // The rig on the main camera's own object comes first; the registered one is the fallback.
    if (engine::Camera* camera = mainCamera.Get()) {
        if (auto* rig = camera->Get<CameraRig>()) {
            return rig;
        }
    }
    return CameraRig::current.Get();
}

engine::SceneObject* MainController::NextWaypoint() const {
    const QuestRoad* road = currentQuestRoad.Get();
    // The front waypoint is returned but not removed, so repeated calls give the same one until
    // the list changes.
    return road && !road->waypointList.empty() ? road->waypointList.front().Get() : nullptr;
}

void MainController::BeginLevel(const char* kind) {
    // What a balance report needs to place the level: its number as the
    // player sees it, both fighters' levels (a quest has many opponents) and
    // the coins in hand.
    nlohmann::json start = {{"kind", kind},
                            {"number", Var::GetBattleCount() + 1},
                            {"player_level", Var::GetPlayerLevel()},
                            {"coins", Var::GetPlayerCoins()}};
    if (!questLevel && bot) {
        start["opponent_level"] = bot->level;
    }
    Eng().trace.Emit("start", start);
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
        // Analytics gets the stored count as it is, while the trace above carries the player's
        // number: a count of 4 is sent as 4 and traced as 5.
        analytics->SendProgressionEvent(AnalyticsController::ProgressionStatus::START,
                                        std::to_string(Var::GetBattleCount()));
    }
    After(LEVEL_BANNER_DELAY,
          [] { LevelScreens::current.With([](LevelScreens& screens) { screens.ShowLevel(); }); });
    LevelScreens::current.With([](LevelScreens& screens) { screens.ShowPauseButton(); });
    // A duel stays in this state until the last timed step of StartDuel sets AIMING.
    gameState = GameState::WAITING;
    LevelScreens::current.With([](LevelScreens& screens) { screens.ShowMainMenu(false); });
}

void MainController::StartDuel() {
    // A start asked for too early is dropped, not remembered, so the caller has to ask again.
    if (!readyToStart) {
        return;
    }
    BeginLevel(bossLevel ? "BOSS" : "DUEL");
    After(LEVEL_BANNER_HIDE,
          [] { LevelScreens::current.With([](LevelScreens& screens) { screens.HideLevel(); }); });

    if (CameraRig* rig = Rig()) {
        rig->LeaveMenuSway();
        rig->SetState(CameraState::LOOK_AT_BOT, nullptr, CAMERA_SMOOTH_DELAY);
    }
    ActionSystem::onCameraStartedMovingTowardsBot();

    // The delays are nested and add up: the camera turns to both fighters at 4 s, and aiming opens
    // 2 s after that, at 6 s.
    After(LOOK_AT_BOTH_DELAY, [this] {
        // Fetched again rather than captured, since the rig may have changed or gone in the
        // meantime.
        if (CameraRig* rig = Rig()) {
            rig->SetState(CameraState::LOOK_AT_BOTH, nullptr, CAMERA_SMOOTH_DELAY);
        }
        After(FIRST_AIM_DELAY, [this] {
            ActionSystem::StartAimingEvent();
            FightScreens::current.With([](FightScreens& screens) { screens.ShowAimer(true); });
            gameState = GameState::AIMING;
        });
    });

    FightScreens::current.With([](FightScreens& screens) { screens.ShowPlayerHealth(false); });
    LevelScreens::current.With([](LevelScreens& screens) { screens.HideMain(); });
    SetActive(fruttySelectCylinder, false);
}

void MainController::StartQuest() {
    if (!readyToStart) {
        return;
    }
    BeginLevel("QUEST");
    if (const GameResources* catalogue = GameResources::instance.Get()) {
        Eng().trace.Emit("quest", {{"snow", catalogue->snowQuest}});
    }
    After(LEVEL_BANNER_HIDE, [this] {
        LevelScreens::current.With([](LevelScreens& screens) { screens.HideLevel(); });
        if (player) {
            player->StartMoving();
        }
    });

    if (CameraRig* rig = Rig()) {
        engine::SceneObject* follow = player ? player->followTarget.Get() : nullptr;
        engine::Transform* target = follow ? &follow->GetTransform() : nullptr;
        rig->SetState(CameraState::FOLLOW_PLAYER, target, CAMERA_SMOOTH_DELAY);
    }
    FightScreens::current.With([](FightScreens& screens) { screens.ShowPlayerHealth(false); });
    LevelScreens::current.With([](LevelScreens& screens) { screens.HideMain(); });
}

void MainController::QuestBotHit() {
    if (player) {
        player->EquipThrowable();
    }
    // With opponent 0 hit and opponent 1 already down, the index goes to 1, the loop moves it to
    // 2, and that one becomes the target if it is alive.
    ++currentQuestBot;
    QuestRoad* road = currentQuestRoad.Get();
    const int count = road ? static_cast<int>(road->botList.size()) : 0;
    // An opponent already down (knocked out of turn, or met twice) is passed
    // over: waiting on it would leave the match in WAITING for good.
    while (currentQuestBot < count && !Alive(road->botList[currentQuestBot])) {
        ++currentQuestBot;
    }
    if (currentQuestBot < count) {
        // Changed at once, so the new opponent is already in place when the delayed targeting
        // runs.
        bot = road->botList[currentQuestBot];
        TargetBotLater();
        return;
    }
    // If this holds, there is a road with at least one living opponent, so front() has an element
    // to return.
    if (!AllQuestBotsDead()) {
        bot = road->botList.front();
        currentQuestBot = 0;
    }
    RunOnLater();
}

void MainController::TargetBotLater() {
    After(NEXT_QUEST_BOT_DELAY, [this] {
        if (player) {
            player->TargetQuestBot(true);
        }
    });
}

void MainController::RunOnLater() {
    After(NEXT_QUEST_BOT_DELAY, [this] {
        if (player) {
            // The camera follows this target in a quest, so it is put back before the runner
            // moves.
            player->ResetFollowTargetTransform();
            player->StartMoving();
        }
        // Back to the first opponent, ready for the next piece's list.
        currentQuestBot = 0;
    });
}

bool MainController::AllQuestBotsDead() const {
    const QuestRoad* road = currentQuestRoad.Get();
    // True without a road and for an empty list too, since none_of over nothing holds.
    return !road || std::none_of(road->botList.begin(), road->botList.end(), Alive);
}

void MainController::Rematch() {
    if (bot) {
        if (bot->playerController) {
            bot->playerController->PlayAnimation("IDLE");
        }
        bot->health = bot->startingHealth;
    }
    if (player) {
        player->health = player->startingHealth;
        if (player->playerController) {
            player->playerController->RaiseFromDead();
        }
    }
    if (CameraRig* rig = CameraRig::current.Get()) {
        rig->SetState(CameraState::LOOK_AT_BOTH, nullptr, CAMERA_SMOOTH_DELAY);
    }
    if (player && player->playerController) {
        // Comes last, once health and poses are restored, and waits 2 s before the turn.
        player->playerController->NextMove(REMATCH_TURN_DELAY);
    }
}

void MainController::ShowPrizeBox() {
    engine::SceneObject* box = prizeBoxWrapper.Get();
    if (!box) {
        return;
    }
    box->SetActive(true);
    engine::Transform& t = box->GetTransform();
    // Read before the box is lifted, so the drop ends where the designer placed it: a box resting
    // at 1 starts at 4 and lands at 1.
    const float restY = t.GetLocalPosition().y;
    t.SetLocalPosition(t.GetLocalPosition() + glm::vec3(0.0f, PRIZE_BOX_DROP, 0.0f));
    t.SetLocalScale(glm::vec3(0.0f));
    // The drop runs from 0.1 s to 0.35 s and the growth below ends at 0.2 s, so the box reaches
    // full size while still falling.
    Eng().tweens.LocalMoveY(t, restY, 0.25f).SetEase(engine::Ease::OUT_BACK).SetDelay(0.1f);
    Eng().tweens.Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OUT_BACK);
}

void MainController::ChangeCylinderSize(engine::SceneObject* cylinder, bool bigger) {
    if (!cylinder) {
        return;
    }
    // Sizes are absolute and apply to x and z only, so the pedestal changes width but not height,
    // and asking twice for the same size ends at the same width.
    const float size = bigger ? BIG_CYLINDER : SMALL_CYLINDER;
    Eng().tweens.ScaleX(cylinder->GetTransform(), size, CYLINDER_TIME).SetEase(engine::Ease::OUT_BACK);
    Eng().tweens.ScaleZ(cylinder->GetTransform(), size, CYLINDER_TIME).SetEase(engine::Ease::OUT_BACK);
}

} // namespace game
