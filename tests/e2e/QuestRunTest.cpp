// Whole quests on the real road pieces, played by the built-in player: the
// runner follows every piece's line to the gate, picks up every coin on it,
// stops at every fight, and never falls off.
#include "content/GameContent.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Ragdoll.h"
#include "engine/resources/Resources.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/match/Coin.h"
#include "game/match/MainController.h"
#include "game/match/QuestRoad.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nlohmann::json;

int CountIn(testing_support::GameHarness& game, const std::string& piece, bool coins) {
    engine::SceneObject* road = game.Engine().resources.LoadTemplate("Prefabs/Roads/" + piece);
    if (!road) {
        return -1;
    }
    return coins ? static_cast<int>(road->GetAllInChildren<game::Coin>(true).size())
                 : static_cast<int>(road->Get<game::QuestRoad>()->botList.size());
}

class QuestRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(QuestRunTest, TheRunnerFollowsThePiecesToTheGate) {
    const std::string straight = GetParam();
    testing_support::GameHarness game({.seed = 4});
    content::AddAutoPlayer(game.Engine(), 4);
    // The first level of a fresh install is a quest; it runs on the piece under test.
    ASSERT_TRUE(game.RunUntil(
        [] { return game::MainController::instance && !game::MainController::instance->roadList.empty(); },
        10.0));
    game::MainController& match = *game::MainController::instance;
    ASSERT_TRUE(match.questLevel);
    match.roadList[1] = straight;

    float lowest = 0.0f;
    bool won = game.RunUntil(
        [&] {
            if (const game::Player* player = match.player.Get()) {
                lowest = std::min(lowest, player->GetTransform().GetPosition().y);
            }
            for (const json& e : game.TraceEvents("screen")) {
                if (e["name"] == "UIWin" && e["shown"] == true) {
                    return true;
                }
            }
            return false;
        },
        150.0);
    ASSERT_TRUE(won) << straight << ": the quest reaches its victory screen";
    game.RunFor(2.0); // the pay-out comes 1.55 s into the victory screen
    EXPECT_GT(lowest, -0.3f) << straight << ": the runner stays on the island";

    std::vector<std::string> laid;
    for (const json& e : game.TraceEvents("road")) {
        laid.push_back(e["name"]);
    }
    EXPECT_EQ(laid, (std::vector<std::string>{"START1", straight, "FINISH1"}));
    int coins = 0, fights = 0, opponents = 0;
    for (const std::string& piece : laid) {
        coins += CountIn(game, piece, true);
        const int bots = CountIn(game, piece, false);
        opponents += bots;
        fights += bots > 0 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(game.TraceEvents("coin").size()), coins)
        << straight << ": every coin on the line";
    EXPECT_EQ(static_cast<int>(game.TraceEvents("encounter").size()), fights) << straight;
    EXPECT_EQ(static_cast<int>(game.TraceEvents("throw").size()), opponents)
        << straight << ": one throw per opponent";
    EXPECT_EQ(game.TraceEvents("finish").size(), 1u);
    ASSERT_FALSE(game.TraceEvents("payout").empty());
    EXPECT_EQ(game.TraceEvents("payout").front()["coins"].get<int>(), match.bot->coins)
        << "the gate pays the road's opponent";
}

// A defeated opponent flies off the island; once it has dropped out of view
// it is hidden and its bodies leave the simulation, where it fell: the
// bones are not pulled back onto the road.
TEST(QuestRunTest, AKnockedOffOpponentLeavesTheWorldBelowTheRoad) {
    testing_support::GameHarness game({.seed = 4});
    content::AddAutoPlayer(game.Engine(), 4);
    ASSERT_TRUE(game.RunUntil([&game] { return !game.TraceEvents("death").empty(); }, 60.0));
    game::MainController& match = *game::MainController::instance;
    ASSERT_TRUE(match.questLevel && match.bot);
    engine::SceneObject& opponent = match.bot->Object();
    const engine::Ref<engine::Ragdoll> ragdoll = opponent.Get<game::PlayerController>()->ragdoll;
    ASSERT_TRUE(ragdoll && ragdoll->IsActive());
    const float road = opponent.GetTransform().GetPosition().y;
    const int bodies = game.Engine().physics.BodyCount();

    float lowestSeen = road;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (opponent.ActiveInHierarchy()) {
                lowestSeen = std::min(lowestSeen, ragdoll->BodyPosition(0).y);
            }
            return !opponent.ActiveInHierarchy();
        },
        10.0))
        << "the opponent is hidden once it has fallen";
    EXPECT_LT(lowestSeen, road - 5.0f) << "it was seen falling off the island first";
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_EQ(game.Engine().physics.BodyCount(), bodies - static_cast<int>(ragdoll->bones.size()));
    game.Step(5);
    EXPECT_LT(ragdoll->BodyPosition(0).y, road - 5.0f) << "the bones stay where the body fell";
}

INSTANTIATE_TEST_SUITE_P(Pieces, QuestRunTest,
                         ::testing::Values("STRAIGHT1", "STRAIGHT2", "STRAIGHT3", "STRAIGHT4", "STRAIGHT5",
                                           "STRAIGHT6", "STRAIGHT7"));

} // namespace
