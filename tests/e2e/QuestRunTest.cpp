// Whole quests on the real road pieces, played by the built-in player: the
// runner follows every piece's line to the gate, picks up every coin on it,
// stops at every fight, and never falls off.
#include "content/GameContent.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Ragdoll.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiHitTest.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/Var.h"
#include "game/match/Coin.h"
#include "game/match/MainController.h"
#include "game/match/QuestRoad.h"
#include "game/ui/UIAiming.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nlohmann::json;

// Reads the expected numbers from the piece's own prefab template, so they follow the road data
// and need no upkeep here. Coins are found by searching the children, opponents come from the list
// on the piece's QuestRoad, which the template must therefore carry. A piece with no template
// counts as -1.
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
    // The chime climbs at most an octave, and every fight starts it again from the bottom.
    bool afterFight = false;
    for (const json& e : game.TraceEvents()) {
        if (e["event"] == "encounter") {
            afterFight = true;
        } else if (e["event"] == "coin") {
            const float pitch = e["pitch"].get<float>();
            EXPECT_LE(pitch, 2.0f + 1e-4f) << straight;
            if (afterFight) {
                EXPECT_NEAR(pitch, 1.0f, 1e-4f) << straight << ": the first coin after a fight";
                afterFight = false;
            }
        }
    }
    EXPECT_EQ(static_cast<int>(game.TraceEvents("throw").size()), opponents)
        << straight << ": one throw per opponent";
    EXPECT_EQ(game.TraceEvents("finish").size(), 1u);
    ASSERT_FALSE(game.TraceEvents("payout").empty());
    EXPECT_EQ(game.TraceEvents("payout").front()["coins"].get<int>(), match.bot->coins)
        << "the gate pays the road's opponent";
}

// A throw that misses leaves its opponent standing on the road; the runner
// sets off again and must never be drawn inside it.
TEST(QuestMissTest, TheRunnerNeverRunsThroughAnOpponentLeftStanding) {
    testing_support::GameHarness game({.seed = 4, .progress = {{"gdpr_shown", 1}}});
    engine::Engine& eng = game.Engine();
    // Ready, and the start-up cover gone from the middle of the screen.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game::MainController::instance && game::MainController::instance->readyToStart &&
                   !engine::UiHitTest::IsOverInterface({eng.ScreenWidth() * 0.5f, eng.ScreenHeight() * 0.5f});
        },
        10.0));
    game::MainController& match = *game::MainController::instance;
    ASSERT_TRUE(match.questLevel);
    match.roadList[1] = "STRAIGHT5"; // one opponent, then the gate's opponent in the lane
    game.TapScene();
    ASSERT_NE(match.gameState, game::GameState::MAIN_MENU) << "the tap starts the quest";

    // Every throw is let go at the far end of the meter's swing, where it goes wide.
    const float wide = 5.0f * static_cast<float>(game::Var::aimingInterval) + 10.0f;
    const glm::vec2 middle{eng.ScreenWidth() * 0.5f, eng.ScreenHeight() * 0.5f};
    bool fingerDown = false;
    float closest = 100.0f;
    const bool finished = game.RunUntil(
        [&] {
            if (fingerDown) {
                eng.input.PushFinger({engine::FingerEvent::Kind::UP, 0, middle});
                fingerDown = false;
            } else if (match.gameState == game::GameState::AIMING && match.player->readyToThrow) {
                const game::UIAiming& meter = *game::UIController::instance->uiAiming;
                if (std::abs(meter.fruttyWrapper->GetTransform().GetLocalPosition().x) > wide) {
                    eng.input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, middle});
                    fingerDown = true;
                }
            }
            const glm::vec3 runner = match.player->GetTransform().GetPosition();
            for (const game::Bot* bot : eng.world.FindAll<game::Bot>()) {
                if (bot->Object().ActiveInHierarchy() && bot->playerController &&
                    bot->playerController->alive) {
                    const glm::vec3 d = bot->GetTransform().GetPosition() - runner;
                    closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
                }
            }
            return !game.TraceEvents("finish").empty();
        },
        120.0);
    ASSERT_TRUE(finished) << "the runner reaches the gate past the opponents it missed";
    EXPECT_EQ(game.TraceEvents("throw").size(), 2u);
    int standing = 0;
    for (const game::Bot* bot : eng.world.FindAll<game::Bot>(true)) {
        standing +=
            bot->playerController && bot->playerController->alive && bot->GetInParent<game::QuestRoad>() ? 1
                                                                                                         : 0;
    }
    EXPECT_GE(standing, 1) << "a throw went wide";
    EXPECT_GT(closest, 0.6f) << "the runner's body met a standing opponent's";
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

// Each name becomes a test of its own with a fresh harness, so one bad piece does not hide the
// others.
INSTANTIATE_TEST_SUITE_P(Pieces, QuestRunTest,
                         ::testing::Values("STRAIGHT1", "STRAIGHT2", "STRAIGHT3", "STRAIGHT4", "STRAIGHT5",
                                           "STRAIGHT6", "STRAIGHT7"));

} // namespace
