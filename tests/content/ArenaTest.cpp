/*
 * Boots a real duel level for each test and checks the assembled arena: how its parts refer to
 * each other, where the trigger points stand, how the aiming meter swings, which hit volume a
 * throw meets and how a beaten opponent falls. The tests reach the game through its singletons and
 * drive it themselves with Step or RunFor, so nothing moves between those calls. A fresh game per
 * test means that a knocked-out bot or an open meter doesn't carry over into the next one.
 * Positions are compared along z, with the player at the low end and the bot at the high end.
 */
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PanelCamera.h"
#include "game/camera/CameraMover.h"
#include "game/combat/BodySphere.h"
#include "game/combat/HeadSphere.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TriggerPoint.h"
#include "game/data/GameResources.h"
#include "game/ui/UIAiming.h"
#include "game/ui/UIController.h"
#include "tests/content/ArenaFixture.h"

#include <set>
#include <string>

namespace content_test {
namespace {

using AimType = game::UIAiming::AimType;
using game::Frutty;

// Inherits the fixture's default level, DUEL, so TheBot() is the ordinary opponent and not a boss.
class ArenaTest : public ArenaFixture {};

TEST_F(ArenaTest, TheControllersAreWiredToTheArena) {
    game::MainController& controller = Controller();
    // ASSERT guards the references that later lines dereference, since a null one would crash the
    // run; EXPECT lets the remaining checks go on after a failure.
    ASSERT_TRUE(controller.duelLevel);
    EXPECT_TRUE(controller.playerSaver && controller.playerSaver->ActiveInHierarchy());
    ASSERT_TRUE(controller.bossExplosion);
    EXPECT_FALSE(controller.bossExplosion->ActiveSelf());
    ASSERT_TRUE(controller.prizeBoxWrapper);
    EXPECT_FALSE(controller.prizeBoxWrapper->ActiveSelf());
    ASSERT_TRUE(controller.player);
    ASSERT_TRUE(controller.bot);
    EXPECT_FALSE(controller.bot->playerController->isBoss);
    EXPECT_EQ(ThePlayer().cylinder->Name(), "PlayerCylinder");
    EXPECT_EQ(TheBot().cylinder->Name(), "BotCylinder");

    game::CameraMover* rig = game::CameraMover::instance.Get();
    ASSERT_NE(rig, nullptr);
    // The camera's own component, the singleton and the player's reference must be one and the
    // same rig, or they would steer different objects.
    EXPECT_EQ(controller.mainCamera->Get<game::CameraMover>(), rig);
    EXPECT_EQ(ThePlayer().cameraMover.Get(), rig);
    EXPECT_TRUE(rig->playerFocusWrapper);
    // Takes the addresses of the references, so the loop tests the rig's own members; a failure
    // here means that a waypoint was left unset.
    for (const auto* waypoint :
         {&rig->defaultWaypoint, &rig->lookAtPlayerWaypoint, &rig->lookAtPlayersHeadWaypoint,
          &rig->lookAtBotWaypoint, &rig->lookAtBothWaypoint, &rig->lookAtBotFromDistanceWaypoint,
          &rig->lookAtFruttySelectWaypoint}) {
        EXPECT_TRUE(*waypoint);
    }
    EXPECT_TRUE(ThePlayer().followTarget);

    game::UIAiming* meter = game::UIController::instance->uiAiming.Get();
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(meter->Object().ActiveSelf());
}

// Each trigger point stands between the fighters, in front of its own.
TEST_F(ArenaTest, TheTriggerPointsStandInFrontOfEachFighter) {
    const float playerZ = ThePlayer().GetTransform().GetPosition().z;
    const float botZ = TheBot().GetTransform().GetPosition().z;
    std::set<game::TriggerPoint::Type> types;
    for (game::TriggerPoint* point : game.Engine().world.FindAll<game::TriggerPoint>()) {
        types.insert(point->type);
        const float z = point->GetTransform().GetPosition().z;
        EXPECT_GT(z, playerZ + 0.5f);
        EXPECT_LT(z, botZ - 0.5f);
        // With fighters at z = -3 and 3 the gap is 6, so a point must lie less than 1.5 from its
        // own fighter. Together with the 0.5 margins above, that leaves -2.5 to -1.5 for the
        // player's point and 1.5 to 2.5 for the bot's.
        const float nearer = point->type == game::TriggerPoint::Type::BEFORE_BOT ? botZ : playerZ;
        EXPECT_LT(std::abs(z - nearer), 0.25f * (botZ - playerZ));
    }
    // Also catches a scene without trigger points, where the loop above would check nothing.
    EXPECT_EQ(types.size(), 2u);
}

TEST_F(ArenaTest, TheAimMarkerSwingsThroughEveryGradeAndShowsTheFrutty) {
    game::UIController::instance->ShowAimer(true);
    game::UIAiming& meter = *game::UIController::instance->uiAiming;
    std::set<AimType> grades;
    // Four seconds at 60 steps a second. The grade is read after each step because the marker may
    // stay in a narrow grade for a short time only.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        game.Step();
        grades.insert(meter.GetAimType());
    }
    EXPECT_EQ(grades.size(), 6u);
    ASSERT_TRUE(meter.currentFrutty);
    EXPECT_EQ(meter.currentFrutty->Layer(), engine::PanelCamera::INTERFACE_LAYER);
}

// A stand-in for a thrown frutty that only records which hit volume it touched.
class Probe : public engine::Component {
public:
    // Empty until the first hit, so a flight that ends with it empty was a miss.
    std::string zone;

protected:
    void OnTriggerEntered(engine::Collider& other) override {
        // The first volume touched decides: a probe that enters the head and then brushes the body
        // stays a head hit.
        if (!zone.empty()) {
            return;
        }
        // Colliders with neither marker leave the zone empty, so touching one of them doesn't use
        // up the hit.
        if (other.Get<game::HeadSphere>()) {
            zone = "head";
        } else if (other.Get<game::BodySphere>()) {
            zone = "body";
        }
    }
};

// The throw offsets of the grades, aimed at the head, land where the grade
// says for every size of frutty: on the head, on the body, or beside it.
TEST_F(ArenaTest, ThrowsLandOnTheHeadTheBodyOrBesideAsTheirOffsetSays) {
    // dx and dy shift the end of the flight from the throw point, in world units. VERY_GOOD, for
    // example, passes 0.84 below the middle of the head and must meet the body.
    const struct {
        const char* what;
        float dx, dy;
        const char* zone;
    } cases[] = {
        {"PERFECT", 0.0f, 0.0f, "head"},    {"VERY_GOOD", 0.2f, -0.84f, "body"},
        {"GOOD", -0.2f, -1.24f, "body"},    {"NORMAL", 0.25f, -0.85f, "body"},
        {"NORMAL", -0.25f, -0.75f, "body"}, {"BAD", 0.45f, -0.94f, "body"},
        {"BAD", -0.45f, -0.94f, "body"},    {"WORST", 0.6f, -2.0f, ""},
        {"WORST", -0.6f, 0.0f, ""},         {"WORST", 0.6f, 1.0f, ""},
        {"bot, low", 0.0f, -1.4f, "body"},  {"bot, wide", 0.8f, -1.0f, ""},
    };
    const Frutty::Type sizes[] = {Frutty::Type::TOMATO, Frutty::Type::MELON, Frutty::Type::GRAPE};
    engine::World& world = game.Engine().world;
    for (bool atPlayer : {false, true}) {
        engine::SceneObject& target = atPlayer ? *ThePlayer().throwPoint : *TheBot().throwPoint;
        const glm::vec3 aim = target.GetTransform().GetPosition();
        // Direction of flight along z: up towards the bot, down towards the player. At z = -3 in
        // the loop below, the probe is therefore 3 units in front of its target, on the thrower's
        // side.
        const float towards = atPlayer ? -1.0f : 1.0f;
        for (Frutty::Type size : sizes) {
            // Read from the registered throwable, so the test follows the game's real sizes when
            // they change.
            const float radius =
                game::GameResources::GetThrowableByType(size)->Get<engine::SphereCollider>()->radius;
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (atPlayer ? " at the player" : " at the bot") +
                             " with a " + game::ToString(size));
                engine::SceneObject& frutty = world.Create("Probe");
                auto& body = frutty.Add<engine::Rigidbody>();
                // The loop sets each position itself; gravity would pull the probe off its level
                // line.
                body.useGravity = false;
                frutty.Add<engine::SphereCollider>(radius).isTrigger = true;
                auto& probe = frutty.Add<Probe>();
                // Level flight through the target point, 5.5 m/s as a 2 s throw across the arena.
                const glm::vec3 end = aim + glm::vec3(c.dx, c.dy, 0);
                // Moves about 0.09 units a step, some 50 steps in all, so the probe can't jump
                // across a volume. It runs 1.5 past the target to catch a late contact too.
                for (float z = -3.0f; z <= 1.5f; z += 5.5f / 60.0f) {
                    body.SetPosition(end + glm::vec3(0, 0, towards * z));
                    game.Step();
                }
                EXPECT_EQ(probe.zone, c.zone);
                world.Destroy(frutty);
                game.Step();
            }
        }
    }
}

} // namespace
} // namespace content_test

namespace content_test {
namespace {

// A beaten opponent goes limp and comes to rest lying on its pedestal.
TEST_F(ArenaTest, ADefeatedOpponentCollapsesOntoItsPedestal) {
    game::PlayerController& body = *TheBot().playerController;
    engine::SceneObject& head = *body.wearables; // the centre of the head
    body.EnableRagdoll();
    game.Step();
    body.DoDamage(1000, true);
    // Gives the body time to fall and settle before its height is measured.
    game.RunFor(3.0);
    const float pedestalTop = TheBot().cylinder->GetTransform().GetPosition().y;
    const glm::vec3 rest = head.GetTransform().GetPosition();
    EXPECT_LT(rest.y, pedestalTop + 0.6f) << "lying down";
    EXPECT_GT(rest.y, pedestalTop) << "on the pedestal, not through it";
}

} // namespace
} // namespace content_test
