/*
 * Builds a complete duel out of plain objects and lets tests drive it by hand. The constructor
 * turns off collisions, starts recording the trace and registers the resources; Build then sets
 * the saved values, creates the scene and runs one frame, and has to come before any use of the
 * fighters or roles. From there a test makes a frutty with FlyingFrutty, delivers its contacts
 * with Touch and runs time with Step, RunFor or SecondsUntil. Results are read from animator
 * states, from the objects and from the trace, which ScreenTime and Traced search.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/BodySphere.h"
#include "game/combat/Bot.h"
#include "game/combat/HeadSphere.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/combat/Throwable.h"
#include "game/combat/TriggerPoint.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/ui/UIAiming.h"
#include "game/ui/UIController.h"
#include "tests/game/data/GameDataFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

// Every animation trigger the fighters set; each has a state of the same name
// so a test reads the last trigger from the animator's current state.
inline const std::vector<std::string> FIGHTER_TRIGGERS = {
    "DRAW",      "AIMING", "THROWING", "DODGE",          "RUN",          "IDLE",   "JUMP",
    "QUEST_WIN", "DANCE1", "DANCE2",   "DANCE3",         "DANCE4",       "DANCE5", "DANCE6",
    "DANCE7",    "DANCE8", "DANCE9",   "FALL_BACKWARDS", "FALL_FORWARD",
};

// A small arena: a player and an opponent with hands, throw points, head and
// body hit volumes, ragdolls, hats and pedestals; the trigger points in front
// of both; a boss waiting in the wings; the match controller and the hub with
// plain screens, whose shows and hides are read back from the trace; frutty
// templates for every type and a material for every skin. There is no camera
// rig, and the physics world collides nothing: tests deliver trigger contacts
// with Touch(), so each contact happens exactly when the test says.
class DuelFixture : public GameDataFixture {
protected:
    enum class Kind { DUEL, BOSS, QUEST };

    // The defaults describe an ordinary duel at player level 1 with no battles behind it. Tests
    // name just the fields they change, as in Build({.kind = Kind::QUEST}).
    struct Options {
        Kind kind = Kind::DUEL;
        // When false, the first turn of the opponent halts in the tutorial until the player taps.
        bool tutorialShown = true;
        bool botRagdoll = true;
        // Added to the stored count rather than replacing it, so it equals the count when that
        // starts at zero.
        int battleCount = 0;
        int playerLevel = 1;
    };

    // Handles to the parts of one fighter, filled by BuildFighter. They are empty until Build has
    // run.
    struct Fighter {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::SceneObject> hand;
        engine::Ref<engine::SceneObject> throwPoint;
        engine::Ref<engine::SceneObject> head;
        engine::Ref<engine::SceneObject> body;
        engine::Ref<engine::SceneObject> cylinder;
        engine::Ref<engine::SceneObject> wearables;
        // Stays null for a fighter built without a ragdoll.
        engine::Ref<engine::Ragdoll> ragdoll;
        engine::Ref<PlayerController> controller;
        engine::Ref<engine::Animator> animator;

        // The name of the current state, which is also the last trigger fired; empty before the
        // fighter is built.
        std::string State() const { return animator ? animator->CurrentStateName() : std::string(); }
    };

    DuelFixture() {
        for (int a = 0; a < 32; ++a) {
            // Starting b at a visits each pair of layers once, including a layer with itself: 528
            // pairs for 32 layers.
            for (int b = a; b < 32; ++b) {
                eng.physics.SetLayerCollision(a, b, false);
            }
        }
        // The listener holds a pointer to this fixture, so it must be removed before the fixture's
        // members go away.
        eng.trace.SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
        // Must come before any BuildFighter call, which hands this controller to the animator.
        animations = MakeController();
        for (const Frutty& frutty : GameResources::DefaultThrowables()) {
            auto build = [](engine::SceneObject& root) {
                root.Add<Throwable>();
                root.Add<engine::SphereCollider>(0.3f).SetEnabled(false);
            };
            // The path ends in the name of the type, so the templates have to be registered under
            // exactly these names for a lookup by type to find them.
            eng.resources.RegisterTemplate("Prefabs/Throwables/" + ToString(frutty.type), build);
        }
        for (const Skin& skin : GameResources::DefaultSkins()) {
            const auto material = engine::Material::Make({1, 1, 1, 1});
            eng.resources.Register("Prefabs/Skins/" + ToString(skin.type), material);
        }
        eng.resources.RegisterTemplate("Effects/Splash",
                                       [](engine::SceneObject& root) { root.SetName("Splash"); });
    }
    // The engine is inherited and outlives the members declared here. A line traced during its
    // shutdown would otherwise be pushed into a trace that is already destroyed.
    ~DuelFixture() override { eng.trace.SetListener(nullptr); }

    // Builds the arena and runs its first frame (every start-up done).
    void Build() { Build(Options()); }
    void Build(const Options& options) {
        // The saved values are written before the scene is created, so start-up code in the first
        // frame already finds them.
        Var::SetTutorialShown(options.tutorialShown);
        Var::AddBattleCount(options.battleCount);
        Var::SetPlayerLevel(options.playerLevel);
        // The kind of match is steered through two saved values: a duel has cooldown 0 with the
        // last battle marked as a boss, a boss match has 0 without that mark, and a quest has 1
        // without it.
        Var::SetBossCooldown(options.kind == Kind::QUEST ? 1 : 0);
        Var::SetLastBattleBoss(options.kind == Kind::DUEL);

        engine::World& world = eng.world;
        world.BeginBuild();
        world.Create("GameResources").Add<GameResources>();
        hub = &world.Create("UIController").Add<UIController>();
        match = &world.Create("MainController").Add<MainController>();

        // The order matters: the assignments below pick the screens by index, so a name inserted
        // in the middle would shift the ones after it.
        for (const char* name : {"UIWin", "UILose", "UITutorial", "UILevel", "UIPlayerHealth", "UIBotHealth",
                                 "UIPrizeBox", "UIMain"}) {
            engine::SceneObject& screen = world.Create(name);
            // Screens start hidden, so the first show in the trace is one that the game asked for.
            screen.SetActive(false);
            screens.push_back(&screen.Add<UIScreen>());
        }
        hub->uiWin = screens[0];
        hub->uiLose = screens[1];
        hub->uiTutorial = screens[2];
        hub->uiLevel = screens[3];
        hub->uiPlayerHealth = screens[4];
        hub->uiBotHealth = screens[5];
        hub->uiPrizeBox = screens[6];
        hub->uiMain = screens[7];
        engine::SceneObject& aimer = world.Create("UIAiming");
        marker = &world.Create("FruttyWrapper", &aimer.GetTransform());
        aiming = &aimer.Add<UIAiming>();
        aiming->fruttyWrapper = marker;
        aimer.SetActive(false);
        hub->uiAiming = aiming;
        hub->settingsButton = &world.Create("SettingsButton");
        hub->pauseButton = &world.Create("PauseButton");
        hub->pauseButton->SetActive(false);

        // The fighters stand 11 units apart along z. BuildFighter leaves out the role component,
        // so Player and Bot are added here and given the throw point and pedestal.
        player = BuildFighter("Player", {0, 0, 0}, true);
        bot = BuildFighter("Bot", {0, 0, 11}, options.botRagdoll);
        engine::Ref<Player> playerRole = &player.root->Add<Player>();
        playerRole->throwPoint = player.throwPoint;
        playerRole->cylinder = player.cylinder;
        engine::Ref<Bot> botRole = &bot.root->Add<Bot>();
        botRole->throwPoint = bot.throwPoint;
        botRole->cylinder = bot.cylinder;

        // Each point lies 2 units in front of its fighter on the line between them: 9 for the bot
        // at 11, 2 for the player at 0.
        AddTriggerPoint("BeforeBot", TriggerPoint::Type::BEFORE_BOT, {0, 1.5f, 9});
        AddTriggerPoint("BeforePlayer", TriggerPoint::Type::BEFORE_PLAYER, {0, 1.5f, 2});

        match->playerSaver = &world.Create("PlayerSaver");
        match->bossExplosion = &world.Create("BossExplosion");
        match->bossExplosion->SetActive(false);
        match->prizeBoxWrapper = &world.Create("PrizeBox");
        match->prizeBoxWrapper->GetTransform().SetLocalPosition({0, 1, 5});
        match->prizeBoxWrapper->SetActive(false);
        match->fruttySelectCylinder = &world.Create("FruttySelectCylinder");
        boss = BuildFighter("Boss", {0, 0, 11}, false);
        boss.controller->isBoss = true;
        engine::Ref<Bot> bossRole = &boss.root->Add<Bot>();
        bossRole->throwPoint = boss.throwPoint;
        // The place above the boss is switched off and handed to the match controller, so one
        // object shows or hides the whole boss. The boss's pedestal is a separate root object and
        // is not covered by this.
        boss.root->GetTransform().Parent()->Object().SetActive(false);
        match->bossObjects = {&boss.root->GetTransform().Parent()->Object()};
        world.EndBuild();

        // The first frame lets the start-up code run. readyToStart is set after it, so start-up
        // still sees the value from before.
        Step();
        match->readyToStart = true;
    }

    Player& PlayerRole() const { return *player.root->Get<Player>(); }
    // Asks the match controller for the opponent instead of using `bot`, so it follows the
    // controller's choice. Build does not set that field itself; it is filled during the first
    // frame, so call this after Build.
    Bot& BotRole() const { return *match->bot; }

    // A frutty in flight, as a thrower leaves it after the release.
    engine::SceneObject& FlyingFrutty(bool ownedByPlayer, int strength) {
        // Spawned between the fighters at z = 5. It gets no velocity and no gravity, so nothing
        // here sets it moving and the test decides what it touches.
        engine::SceneObject& frutty =
            eng.world.Spawn(*GameResources::GetThrowableByType(Frutty::Type::TOMATO), nullptr, {0, 1.5f, 5},
                            glm::quat(1, 0, 0, 0));
        auto& throwable = *frutty.Get<Throwable>();
        throwable.ownedByPlayer = ownedByPlayer;
        throwable.strength = strength;
        throwable.hitEffect = eng.resources.LoadTemplate("Effects/Splash");
        frutty.Add<engine::Rigidbody>().useGravity = false;
        return frutty;
    }
    // The frutty's collider enters the trigger volume on `target`, as the
    // physics step reports it.
    void Touch(engine::SceneObject& frutty, engine::SceneObject& target) {
        // The target needs a collider of its own, as the heads, bodies and trigger points have.
        eng.world.DispatchTriggerEnter(frutty, *target.Get<engine::Collider>());
    }
    engine::SceneObject& PointBefore(TriggerPoint::Type type) {
        return *(type == TriggerPoint::Type::BEFORE_BOT ? beforeBot : beforePlayer);
    }

    // Rounds to whole frames. At 60 frames a second, RunFor(1.5 - FRAME) runs 89, which lets a
    // test stop one frame short of an event.
    void RunFor(double seconds) { Step(static_cast<int>(seconds / STEP + 0.5)); }

    // A tap on the scene, handled in the next frame.
    void Tap() {
        eng.input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, {540, 960}});
        Step();
        // The release is queued without a step, so it is handled in the frame the test runs next.
        // Checks made right after Tap see the effect of the press alone.
        eng.input.PushFinger({engine::FingerEvent::Kind::UP, 0, {540, 960}});
    }

    // Seconds of scaled time from now until `predicate` holds (checked after
    // every frame), or nothing within `timeout`.
    std::optional<double> SecondsUntil(const std::function<bool()>& predicate, double timeout = 20.0) {
        const double start = eng.time.Now();
        // The predicate is tested before the first step, so a condition that already holds gives
        // 0. The small margin still admits a frame that lands on the timeout despite rounding. The
        // limit is in scaled time too, so that clock has to be running.
        while (eng.time.Now() - start < timeout + 1e-9) {
            if (predicate()) {
                return eng.time.Now() - start;
            }
            Step();
        }
        return std::nullopt;
    }
    // Game time of the first traced screen show or hide at or after `since`.
    std::optional<double> ScreenTime(const std::string& name, bool shown, double since = 0.0) const {
        for (const nlohmann::json& line : trace) {
            // A line without a "shown" field gets the opposite of the wanted value and so does not
            // match. The margin on `since` forgives rounding when a screen changes at that very
            // moment.
            if (line.value("event", "") == "screen" && line.value("name", "") == name &&
                line.value("shown", !shown) == shown && line.value("t", 0.0) >= since - 1e-9) {
                return line.value("t", 0.0);
            }
        }
        return std::nullopt;
    }
    // Returns copies in the order they were traced, so a result does not change while the test
    // runs on.
    std::vector<nlohmann::json> Traced(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : trace) {
            if (line.value("event", "") == event) {
                out.push_back(line);
            }
        }
        return out;
    }

    static constexpr double FRAME = STEP;

    std::shared_ptr<const engine::AnimatorController> animations;
    std::vector<nlohmann::json> trace;
    engine::Ref<MainController> match;
    engine::Ref<UIController> hub;
    engine::Ref<UIAiming> aiming;
    engine::Ref<engine::SceneObject> marker;
    // In the order of the name list in Build.
    std::vector<engine::Ref<UIScreen>> screens;
    Fighter player;
    Fighter bot;
    Fighter boss;
    engine::Ref<engine::SceneObject> beforeBot;
    engine::Ref<engine::SceneObject> beforePlayer;

    static std::shared_ptr<const engine::AnimatorController> MakeController() {
        auto controller = std::make_shared<engine::AnimatorController>();
        // The state before any trigger. It differs from "IDLE", so a test can tell a fighter that
        // has not moved yet from one sent back to rest.
        controller->AddState({.name = "Idle"});
        for (const std::string& trigger : FIGHTER_TRIGGERS) {
            controller->AddState({.name = trigger});
            // Without a fade the new state is current as soon as the transition is taken, and
            // restart lets the same trigger play its state again.
            controller->AddTransition({.trigger = trigger, .to = trigger, .fade = 0.0f, .restart = true});
        }
        return controller;
    }

    // A fighter body on its own spot (the fighter's local position is zero
    // there), with a pedestal; the role component is the caller's.
    Fighter BuildFighter(const std::string& name, const glm::vec3& place, bool withRagdoll) {
        engine::World& world = eng.world;
        Fighter f;
        f.cylinder = &world.Create(name + "Cylinder");
        f.cylinder->GetTransform().SetLocalPosition(place);
        // Tests compare the pedestal's width with this 2 to see whether it is at rest or widened
        // to 7.
        f.cylinder->GetTransform().SetLocalScale({2, 1, 2});
        engine::SceneObject& spot = world.Create(name + "Place");
        spot.GetTransform().SetLocalPosition(place);
        // The fighter hangs below its place, so its local x starts at 0 and a dodge is an offset
        // from there.
        f.root = &world.Create(name, &spot.GetTransform());
        engine::Transform& t = f.root->GetTransform();
        f.hand = &world.Create("Hand", &t);
        f.hand->GetTransform().SetLocalPosition({0.4f, 1.4f, 0.2f});
        f.throwPoint = &world.Create("ThrowPoint", &t);
        f.throwPoint->GetTransform().SetLocalPosition({0, 1.6f, 0});
        f.head = &world.Create("Head", &t);
        f.head->GetTransform().SetLocalPosition({0, 1.8f, 0});
        // The head spans heights 1.5 to 2.1 and the body 0.5 to 1.5, so the two volumes meet
        // without overlapping.
        f.head->Add<engine::SphereCollider>(0.3f).isTrigger = true;
        f.head->Add<HeadSphere>();
        f.body = &world.Create("Body", &t);
        f.body->GetTransform().SetLocalPosition({0, 1.0f, 0});
        f.body->Add<engine::SphereCollider>(0.5f).isTrigger = true;
        f.body->Add<BodySphere>();
        f.wearables = &world.Create("Wearables", &t);
        for (int i = 1; i <= 6; ++i) {
            // The names must equal the hat skin types, since a skin shows the hat of the same
            // name.
            world.Create("HAT" + std::to_string(i), &f.wearables->GetTransform());
        }
        auto& renderer = f.root->Add<engine::MeshRenderer>();
        f.animator = &f.root->Add<engine::Animator>(animations);
        auto& controller = f.root->Add<PlayerController>();
        controller.rightHand = f.hand;
        controller.meshRenderer = &renderer;
        controller.wearables = f.wearables;
        if (withRagdoll) {
            f.ragdoll = &world.Create("Ragdoll", &t).Add<engine::Ragdoll>();
            controller.ragdoll = f.ragdoll;
        }
        f.controller = &controller;
        return f;
    }

private:
    void AddTriggerPoint(const std::string& name, TriggerPoint::Type type, const glm::vec3& position) {
        engine::SceneObject& point = eng.world.Create(name);
        point.GetTransform().SetLocalPosition(position);
        // Wide and high but thin along z, the direction of flight.
        point.Add<engine::BoxCollider>(glm::vec3(4, 4, 0.5f)).isTrigger = true;
        point.Add<TriggerPoint>().type = type;
        (type == TriggerPoint::Type::BEFORE_BOT ? beforeBot : beforePlayer) = &point;
    }
};

} // namespace game::testing
