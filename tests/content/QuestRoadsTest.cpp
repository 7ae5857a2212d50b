// The road pieces at work in a quest of the booted game: the runner's
// collider enters their trigger volumes as the physics step reports it.
#include "content/GameContent.h"
#include "content/roads/RoadPieceBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/Fir.h"
#include "game/fx/Ground.h"
#include "game/match/Coin.h"
#include "game/match/DestroyRoadTrigger.h"
#include "game/match/EnemyEncounterTrigger.h"
#include "game/match/MainController.h"
#include "game/match/NextRoadSpawnTrigger.h"
#include "game/match/Pumpkin.h"
#include "game/match/QuestFinishedTrigger.h"
#include "game/match/QuestRoad.h"
#include "game/match/QuestWaypoint.h"
#include "game/match/RoadStartTrigger.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::SceneObject;
using game::MainController;

class QuestRoadsTest : public ::testing::Test {
protected:
    QuestRoadsTest() {
        game::Var::coinPitch = 1.0f; // class-wide, so it would carry over from the test before
        EXPECT_TRUE(game.RunUntil(
            [] { return MainController::instance && MainController::instance->readyToStart; }, 10.0));
        match = MainController::instance.Get();
        first = match->currentQuestRoad.Get();
    }

    // The runner's capsule (or the `other` collider) enters the trigger on
    // `object`; as after a physics step, both sides hear of it.
    void Enter(SceneObject& object, engine::Collider* other = nullptr) {
        // Both dereferences set a precondition: the player needs a capsule, and `object` must
        // itself carry a collider, not just one of its children.
        engine::Collider& by = other ? *other : *match->player->Get<engine::CapsuleCollider>();
        engine::World& world = game.Engine().world;
        world.DispatchTriggerEnter(object, by);
        world.DispatchTriggerEnter(by.Object(), *object.Get<engine::Collider>());
    }
    // The result is dereferenced unchecked, so ask only for a component the piece is known to
    // carry. FINISH1, for example, has no DestroyRoadTrigger.
    template <class T> T& On(game::QuestRoad& road) { return *road.Object().GetInChildren<T>(true); }
    // Lays the next piece of the list and returns it.
    game::QuestRoad& LayNext() {
        // It uses the trigger of the current piece, not of the newest one. To lay two pieces in a
        // row, a test must move currentQuestRoad in between, as a spent trigger lays nothing more.
        Enter(On<game::NextRoadSpawnTrigger>(*match->currentQuestRoad).Object());
        game.Step();
        auto roads = game.Engine().world.FindAll<game::QuestRoad>();
        // Relies on FindAll listing the newest piece last.
        return *roads.back();
    }

    testing_support::GameHarness game{{.seed = 2}};
    // Raw pointers into the world that `game` owns. `first` dangles once its piece is destroyed,
    // so the removal test watches the piece through a Ref instead.
    MainController* match = nullptr;
    game::QuestRoad* first = nullptr;
};

TEST_F(QuestRoadsTest, EachPieceIsLaidOnceAtThePreviousAnchor) {
    ASSERT_TRUE(match->questLevel);
    ASSERT_TRUE(first);
    SceneObject& spawn = On<game::NextRoadSpawnTrigger>(*first).Object();
    Enter(spawn);
    // The repeated entry comes before any step, so the trigger itself has to remember that it has
    // fired.
    Enter(spawn);
    game.Step();
    const auto roads = game.Engine().world.FindAll<game::QuestRoad>();
    ASSERT_EQ(roads.size(), 2u);
    // The starting piece is traced too: one event for it and one for the piece laid here.
    EXPECT_EQ(game.TraceEvents("road").size(), 2u);
    const engine::Transform& anchor = first->nextRoad->GetTransform();
    EXPECT_LT(glm::distance(roads[1]->GetTransform().GetPosition(), anchor.GetPosition()), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows a difference of roughly 0.16 degrees.
    EXPECT_GT(std::abs(glm::dot(roads[1]->GetTransform().GetRotation(), anchor.GetRotation())), 1.0f - 1e-6f);
}

TEST_F(QuestRoadsTest, EnteringAPieceMakesItCurrentAndItsFirstOpponentTheTarget) {
    // Index 1 is the piece after the starting one. Naming it here, before it is laid, guarantees a
    // piece with opponents whatever the list held.
    match->roadList[1] = "STRAIGHT1";
    game::QuestRoad& second = LayNext();
    const game::Bot* before = match->bot.Get();
    ASSERT_TRUE(before) << "the quest's host is the opponent at the start";

    // The current piece is entered again while the second one already lies ahead, which shows that
    // laying a piece does not make it current.
    Enter(On<game::RoadStartTrigger>(*first).Object());
    EXPECT_EQ(match->currentQuestRoad.Get(), first);
    EXPECT_EQ(match->bot.Get(), before) << "a piece without opponents leaves the target alone";

    Enter(On<game::RoadStartTrigger>(second).Object());
    EXPECT_EQ(match->currentQuestRoad.Get(), &second);
    EXPECT_EQ(match->bot.Get(), second.botList.front().Get());
    // Its opponents woke up with one health each.
    game.Step();
    // Opponents sleep in the piece's template, so being active here is the work of the start
    // trigger.
    for (const auto& bot : second.botList) {
        EXPECT_TRUE(bot->Object().ActiveSelf());
        EXPECT_EQ(bot->health, 1);
    }
}

TEST_F(QuestRoadsTest, OnlyTheRunnerSetsOffATrigger) {
    game::QuestRoad& road = *first;
    auto* host = match->bot.Get();
    ASSERT_TRUE(host);
    // The opponent's collider is a real one from the same scene, so the triggers have to tell who
    // enters, not merely that something does.
    engine::Collider* notTheRunner = host->Object().GetInChildren<engine::Collider>(true);
    ASSERT_TRUE(notTheRunner);
    Enter(On<game::NextRoadSpawnTrigger>(road).Object(), notTheRunner);
    Enter(*road.waypointList.front(), notTheRunner);
    game.Step();
    // The one event is the starting piece's own; a second would mean the opponent had laid a road.
    EXPECT_EQ(game.TraceEvents("road").size(), 1u);
    EXPECT_FALSE(On<game::QuestWaypoint>(road).touched);
}

TEST_F(QuestRoadsTest, SteeringPointsAreTakenOffInOrder) {
    game::QuestRoad& road = *first;
    const size_t count = road.waypointList.size();
    ASSERT_GE(count, 1u);
    // A Ref turns false when its object is destroyed, where a plain pointer would dangle. The last
    // check depends on that.
    engine::Ref<SceneObject> reached = road.waypointList.front();
    Enter(*reached);
    // The point still exists until the step, so it can be entered twice. With three points in the
    // list, two must remain, not one.
    Enter(*reached);
    game.Step();
    EXPECT_EQ(road.waypointList.size(), count - 1);
    EXPECT_FALSE(reached) << "a reached steering point goes";
}

TEST_F(QuestRoadsTest, CoinsRaiseThePitchAnOctaveAtMostUntilTheNextFight) {
    const int stored = game::Var::GetPlayerCoins();
    std::vector<game::Coin*> coins = first->Object().GetAllInChildren<game::Coin>();
    ASSERT_GE(coins.size(), 11u) << "enough coins to reach the top of the climb";
    for (game::Coin* coin : coins) {
        Enter(coin->Object());
        Enter(coin->Object());
    }
    const auto traced = game.TraceEvents("coin");
    ASSERT_EQ(traced.size(), coins.size());
    for (size_t i = 0; i < traced.size(); ++i) {
        const float climbed = 1.0f + 0.1f * static_cast<float>(i);
        EXPECT_NEAR(traced[i]["pitch"].get<float>(), std::min(climbed, 2.0f), 1e-4f) << "coin " << i;
    }
    EXPECT_FLOAT_EQ(game::Var::coinPitch, 2.0f) << "the chime holds at the octave";
    game.RunFor(0.3);
    EXPECT_EQ(game::Var::GetPlayerCoins(), stored + static_cast<int>(coins.size()));
    EXPECT_TRUE(first->Object().GetAllInChildren<game::Coin>().empty());

    match->roadList[1] = "STRAIGHT2";
    game::QuestRoad& second = LayNext();
    Enter(On<game::RoadStartTrigger>(second).Object());
    Enter(On<game::EnemyEncounterTrigger>(second).Object());
    EXPECT_FLOAT_EQ(game::Var::coinPitch, 1.0f);
    EXPECT_EQ(game.TraceEvents("encounter").size(), 1u);
}

TEST_F(QuestRoadsTest, ThePitchCarriesIntoTheNextQuestWhenNoFightCameBetween) {
    game::Var::coinPitch = 1.3f;
    const size_t loads = game.TraceEvents("level").size();
    game::Var::ChangeScene("MainScene", glm::vec4(0.05f, 0.05f, 0.05f, 1.0f), 3.25f);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const MainController* next = MainController::instance.Get();
            return game.TraceEvents("level").size() > loads && next && next->readyToStart;
        },
        20.0));
    match = MainController::instance.Get();
    ASSERT_TRUE(match->questLevel) << "the second level of a fresh install is a quest too";
    game.TapScene();
    ASSERT_NE(match->gameState, game::GameState::MAIN_MENU) << "the tap starts the quest";
    game::Coin* coin = match->currentQuestRoad->Object().GetInChildren<game::Coin>();
    ASSERT_TRUE(coin);
    Enter(coin->Object());
    const auto traced = game.TraceEvents("coin");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NEAR(traced[0]["pitch"].get<float>(), 1.3f, 1e-4f);
}

TEST_F(QuestRoadsTest, ALeftPieceIsRemovedAtTheNextUpdate) {
    // With a second piece laid, exactly one road must be left at the end, so removing too much
    // would show as well.
    LayNext();
    SceneObject& leave = On<game::DestroyRoadTrigger>(*first).Object();
    engine::Ref<SceneObject> piece = &first->Object();
    Enter(leave);
    Enter(leave);
    game.Step(2);
    EXPECT_FALSE(piece);
    EXPECT_EQ(game.Engine().world.FindAll<game::QuestRoad>().size(), 1u);
}

TEST_F(QuestRoadsTest, TheGateSwingsOpenAwayFromTheRunner) {
    match->roadList[1] = "STRAIGHT5";
    LayNext();
    // Moves on by hand instead of through the start trigger, so that the next LayNext finds an
    // unused spawn trigger. The piece it lays must be the one with the gate.
    match->currentQuestRoad = game.Engine().world.FindAll<game::QuestRoad>().back();
    game::QuestRoad& finish = LayNext();
    auto& gate = On<game::QuestFinishedTrigger>(finish);
    engine::Transform& fence = gate.fence->GetTransform();
    // A piece runs along its own +z, so turning that axis by the piece's rotation gives the
    // running direction even after bends.
    const glm::vec3 forward = finish.GetTransform().GetRotation() * glm::vec3(0, 0, 1);
    gate.ReleaseFence();
    game.RunFor(0.4);
    // Mid-swing the hanging planks point ahead, along the road.
    EXPECT_GT(glm::dot(fence.GetRotation() * glm::vec3(0, -1, 0), forward), 0.3f);
    game.RunFor(1.2);
    // The planks' own down axis now points up, to within about 2.6 degrees.
    EXPECT_NEAR(glm::dot(fence.GetRotation() * glm::vec3(0, -1, 0), glm::vec3(0, 1, 0)), 1.0f, 1e-3f)
        << "open: the planks stand up over the banner";
}

TEST_F(QuestRoadsTest, APumpkinWearsOneOfItsLooks) {
    for (game::Pumpkin* pumpkin : first->Object().GetAllInChildren<game::Pumpkin>()) {
        int shown = 0;
        for (const auto& body : pumpkin->availableBodies) {
            shown += body->ActiveSelf() ? 1 : 0;
        }
        // Counting catches both mistakes: no body shown, and several shown at once.
        EXPECT_EQ(shown, 1);
    }
}

// The first quest of a run is snowy, the next one a summer quest: the firs'
// caps and the ground take the match controller's summer materials.
TEST_F(QuestRoadsTest, ASummerQuestDressesThePiecesInGreen) {
    const content::RoadMaterials& materials = content::GetRoadMaterials();
    struct Case {
        bool snow;
        std::shared_ptr<engine::Material> ground, caps;
    };
    for (const Case& c : {Case{true, materials.snowGround, materials.snowCaps},
                          Case{false, match->summerGroundMaterial, match->summerFirMaterial}}) {
        // Set before the piece is laid, since it is the new piece that has to take the look.
        game::GameResources::instance->snowQuest = c.snow;
        game::QuestRoad& road = LayNext();
        match->currentQuestRoad = &road;
        game.Step();
        EXPECT_EQ(
            road.Object().GetInChildren<game::Ground>()->Get<engine::MeshRenderer>()->GetSharedMaterial(0),
            c.ground);
        const auto firs = road.Object().GetAllInChildren<game::Fir>();
        ASSERT_FALSE(firs.empty());
        for (const game::Fir* fir : firs) {
            // Slot 1 holds the caps and changes with the season; slot 0 keeps the shared painted
            // material in both cases.
            EXPECT_EQ(fir->Get<engine::MeshRenderer>()->GetSharedMaterial(1), c.caps) << "snow " << c.snow;
            EXPECT_EQ(fir->Get<engine::MeshRenderer>()->GetSharedMaterial(0), materials.painted);
        }
    }
    // Were the two ground materials the same object, the ground checks in the loop could not tell
    // the seasons apart.
    EXPECT_NE(match->summerGroundMaterial, materials.snowGround);
}

} // namespace
