/*
 * Drives MainController through duels, boss fights and quests in an arena built by the fixture,
 * and checks its state changes against exact times. A test builds the arena, starts play with a
 * tap or sets up a hit by hand, then runs frames until a state or screen appears. Screen times
 * come from the recorded trace, while states, health and transforms are read from the live
 * objects. Build has to come first, because it supplies the match, the player and the opponents
 * that the rest relies on.
 */
#include "game/match/MainController.h"

#include "game/match/QuestRoad.h"
#include "tests/game/combat/DuelFixture.h"

namespace game {
namespace {

using testing::DuelFixture;

class MainControllerDuelTest : public DuelFixture {
protected:
    // A quest road of three opponents in a row, the arena's opponent first,
    // made the current road with its first opponent targeted; everyone started.
    QuestRoad& BuildQuestRow(std::vector<Fighter>& row) {
        eng.world.BeginBuild();
        auto& road = eng.world.Create("Road").Add<QuestRoad>();
        row = {bot};
        for (const glm::vec3& place : {glm::vec3(3, 0, 8), glm::vec3(-3, 0, 8)}) {
            row.push_back(BuildFighter("QuestBot", place, true));
            row.back().root->Add<Bot>();
        }
        eng.world.EndBuild();
        // Filled in the order of row, so an index means the same opponent in row, in botList and
        // in currentQuestBot.
        for (const Fighter& f : row) {
            road.botList.push_back(f.root->Get<Bot>());
        }
        match->currentQuestRoad = &road;
        match->bot = road.botList[0];
        RunFor(1.5); // everyone started; the player holds a frutty
        return road;
    }
};

TEST_F(MainControllerDuelTest, ADuelStartsOnATapWithFixedTimings) {
    Build();
    ASSERT_TRUE(match->duelLevel);
    RunFor(1.0); // the main menu is up
    // The tap is handled in the next frame, so the waits are measured from one frame ahead of the
    // present time.
    const double tap = eng.time.UnscaledNow() + FRAME;
    Tap();
    ASSERT_EQ(Traced("start").size(), 1u);
    EXPECT_EQ(Traced("start")[0]["kind"], "DUEL");
    EXPECT_EQ(match->gameState, GameState::WAITING);
    EXPECT_FALSE(hub->settingsButton->ActiveSelf());
    EXPECT_TRUE(hub->pauseButton->ActiveSelf());
    EXPECT_FALSE(match->fruttySelectCylinder->ActiveSelf());
    EXPECT_TRUE(ScreenTime("UIMain", false, tap - 0.001));
    EXPECT_TRUE(ScreenTime("UIPlayerHealth", false, tap - 0.001));

    ASSERT_TRUE(SecondsUntil([this] { return match->gameState == GameState::AIMING; }));
    const double aim = eng.time.UnscaledNow();
    // Exact: each wait the tap starts ends its full length after the tap's frame.
    EXPECT_NEAR(aim - tap, 6.0, 1e-3);
    EXPECT_NEAR(*ScreenTime("UIAiming", true) - tap, 6.0, 1e-3);
    EXPECT_NEAR(*ScreenTime("UILevel", true) - tap, 0.3, 1e-3);
    EXPECT_NEAR(*ScreenTime("UILevel", false) - tap, 2.1, 1e-3);
    EXPECT_NEAR(*ScreenTime("UIBotHealth", true) - tap, 1.0, 1e-3); // the opponent's greeting
    EXPECT_EQ(player.State(), "AIMING");
    // The pedestal is still at its small size when aiming begins; the growth to 7 starts then and
    // is complete within half a second.
    EXPECT_FLOAT_EQ(bot.cylinder->GetTransform().GetLocalScale().x, 2.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(bot.cylinder->GetTransform().GetLocalScale().x, 7.0f);

    Tap(); // a second start request is not a start
    EXPECT_EQ(Traced("start").size(), 1u);
}

TEST_F(MainControllerDuelTest, NothingStartsWhileTheLevelIsNotReady) {
    Build();
    match->readyToStart = false;
    Tap();
    // Both ways in are tried, the tap and the direct call. The 7 s that follow outlast the 6 s a
    // start needs to reach AIMING, so a late start would show up too.
    match->StartQuest();
    RunFor(7.0);
    EXPECT_TRUE(Traced("start").empty());
    EXPECT_EQ(match->gameState, GameState::MAIN_MENU);
    EXPECT_FALSE(aiming->Object().ActiveSelf());
}

TEST_F(MainControllerDuelTest, ARematchRestoresBothFightersAndGivesThePlayerTheTurn) {
    Build();
    // Neither fighter is at full health, so the rematch has something to restore on both sides,
    // the winner included.
    PlayerRole().health = 4;
    BotRole().health = 3;
    engine::SceneObject& frutty = FlyingFrutty(false, 0);
    Touch(frutty, *beforePlayer);
    Touch(frutty, *player.head);
    ASSERT_TRUE(SecondsUntil([this] { return ScreenTime("UILose", true).has_value(); }));
    ASSERT_TRUE(player.ragdoll->IsDead());
    // Moves the player off its place by hand, so that the zero position checked below can only
    // come from the rematch.
    player.root->GetTransform().SetLocalPosition({0.3f, -1.0f, 0.2f});

    match->Rematch();
    // No frame runs between the call and these checks: health, ragdoll, position and opponent
    // state are restored within Rematch itself. Only the turn comes later.
    EXPECT_EQ(PlayerRole().health, PlayerRole().startingHealth);
    EXPECT_EQ(BotRole().health, BotRole().startingHealth);
    EXPECT_TRUE(player.controller->alive);
    EXPECT_FALSE(player.ragdoll->IsDead());
    EXPECT_EQ(player.root->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(bot.State(), "IDLE");
    const auto turn = SecondsUntil([this] { return match->gameState == GameState::AIMING; });
    ASSERT_TRUE(turn);
    EXPECT_NEAR(*turn, 3.0, 1e-3); // the turn step after 2 s, the aim 1 s after it
}

TEST_F(MainControllerDuelTest, PedestalsGrowAndShrinkOnXAndZOnly) {
    Build();
    engine::Transform& pedestal = player.cylinder->GetTransform();
    // The height 1.5 differs from both target widths, so a resize that also wrote Y would be
    // noticed.
    pedestal.SetLocalScale({2, 1.5f, 2});
    for (bool bigger : {true, false}) {
        match->ChangeCylinderSize(player.cylinder.Get(), bigger);
        RunFor(0.25);
        // Halfway through the 0.5 s the width must not have arrived yet, which tells a gradual
        // change from an instant one.
        EXPECT_NE(pedestal.GetLocalScale().x, bigger ? 7.0f : 2.0f);
        RunFor(0.25);
        EXPECT_EQ(pedestal.GetLocalScale(), glm::vec3(bigger ? 7.0f : 2.0f, 1.5f, bigger ? 7.0f : 2.0f));
    }
    // A missing pedestal is accepted; the call passes by returning.
    match->ChangeCylinderSize(nullptr, true);
}

TEST_F(MainControllerDuelTest, ABossWithoutRagdollShrinksAwayAndLeavesThePrizeBox) {
    Build({.kind = Kind::BOSS});
    ASSERT_TRUE(match->bossLevel);
    ASSERT_EQ(match->bot.Get(), boss.root->Get<Bot>());
    EXPECT_FALSE(bot.root->ActiveInHierarchy());
    // A precondition for the box below: with no prize left to win, the boss leaves none, as the
    // next test shows.
    ASSERT_TRUE(GameResources::instance->IsPrizeAvailable());
    Tap();
    EXPECT_EQ(Traced("start").at(0)["kind"], "BOSS");

    BotRole().health = 5;
    engine::SceneObject& frutty = FlyingFrutty(true, 0);
    Touch(frutty, *beforeBot);
    // Start of the timeline, read just before the hit that kills. The boss keeps its size for 0.8
    // s, has shrunk away by 1.2 s, the box appears by 1.3 s and has landed by 1.65 s, and the win
    // screen follows at 7.5 s.
    const double hit = eng.time.UnscaledNow();
    Touch(frutty, *boss.head);
    EXPECT_TRUE(match->bossExplosion->ActiveSelf());
    EXPECT_EQ(boss.State(), "FALL_BACKWARDS"); // still standing when hit: knocked over without a ragdoll

    engine::Transform& t = boss.root->GetTransform();
    RunFor(0.8);
    EXPECT_FLOAT_EQ(t.GetLocalScale().x, 1.0f);
    RunFor(0.4);
    EXPECT_NEAR(t.GetLocalScale().x, 0.0f, 1e-5f);
    EXPECT_FALSE(match->gotPrize);
    RunFor(0.1);
    EXPECT_TRUE(match->gotPrize);
    engine::SceneObject& box = *match->prizeBoxWrapper;
    EXPECT_TRUE(box.ActiveSelf());
    // The box starts 4 units up and drops to 1 while it reaches full size.
    EXPECT_NEAR(box.GetTransform().GetLocalPosition().y, 4.0f, 1e-4f);
    RunFor(0.35);
    EXPECT_NEAR(box.GetTransform().GetLocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.GetTransform().GetLocalScale().x, 1.0f, 1e-4f);

    ASSERT_TRUE(SecondsUntil([this] { return ScreenTime("UIWin", true).has_value(); }));
    EXPECT_NEAR(*ScreenTime("UIWin", true) - hit, 3.5 + 4.0, 1e-3);
}

TEST_F(MainControllerDuelTest, ABeatenBossLeavesNoBoxOnceEveryFruttyIsOwned) {
    Build({.kind = Kind::BOSS});
    // Marks every throwable as owned, which leaves no prize to hand out.
    for (const Frutty& frutty : GameResources::instance->throwableList) {
        GameResources::instance->throwableMap.Set(frutty.type, frutty);
    }
    BotRole().health = 1;
    boss.controller->BodyHit(0);
    RunFor(2.0);
    // The flag is set even without a box, so it means that the prize step is over, not that
    // something was won.
    EXPECT_TRUE(match->gotPrize);
    EXPECT_FALSE(match->prizeBoxWrapper->ActiveSelf());
}

TEST_F(MainControllerDuelTest, AQuestLeadsFromOneOpponentToTheNext) {
    Build({.kind = Kind::QUEST});
    std::vector<Fighter> opponents;
    QuestRoad& road = BuildQuestRow(opponents);

    for (int next = 1; next < 3; ++next) {
        // Puts the match in the state a deadly hit leaves: the current opponent down and the
        // controller waiting. QuestBotHit then picks the next target at once, and aiming follows a
        // second later.
        opponents[next - 1].controller->alive = false;
        match->gameState = GameState::WAITING;
        match->QuestBotHit();
        EXPECT_EQ(match->currentQuestBot, next);
        EXPECT_EQ(match->bot.Get(), road.botList[next].Get());
        const auto aims = SecondsUntil([this] { return match->gameState == GameState::AIMING; });
        ASSERT_TRUE(aims);
        EXPECT_NEAR(*aims, 1.0, 1e-3);
        RunFor(0.3);
        const engine::Transform& self = player.root->GetTransform();
        glm::vec3 toBot = opponents[next].root->GetTransform().GetPosition() - self.GetPosition();
        // The player turns about the vertical axis only, so the height difference is dropped
        // before the directions are compared. A dot product of 1 means it faces the opponent.
        toBot.y = 0.0f;
        EXPECT_NEAR(glm::dot(self.Forward(), glm::normalize(toBot)), 1.0f, 1e-4f);
    }

    opponents[2].controller->alive = false;
    EXPECT_TRUE(match->AllQuestBotsDead());
    match->QuestBotHit();
    const auto runs = SecondsUntil([this] { return match->gameState == GameState::RUNNING; });
    ASSERT_TRUE(runs);
    EXPECT_NEAR(*runs, 1.0, 1e-3);
    // The index goes back to 0 once the row is finished, ready for the next road.
    EXPECT_EQ(match->currentQuestBot, 0);
    EXPECT_TRUE(PlayerRole().moveForward);
}

TEST_F(MainControllerDuelTest, AQuestRunsOnPastOpponentsLeftStanding) {
    Build({.kind = Kind::QUEST});
    engine::SceneObject& roadObject = eng.world.Create("Road");
    auto& road = roadObject.Add<QuestRoad>();
    // The single opponent is still alive. The row has nobody after it, so the run goes on after
    // the usual second without a change of target.
    road.botList.push_back(match->bot);
    match->currentQuestRoad = &road;
    match->QuestBotHit();
    EXPECT_EQ(match->bot.Get(), road.botList[0].Get());
    EXPECT_EQ(match->currentQuestBot, 0);
    EXPECT_TRUE(SecondsUntil([this] { return match->gameState == GameState::RUNNING; }, 1.1));
}

// An opponent already down when its turn in the row comes is passed over;
// waiting on it would leave the quest in WAITING for good.
struct RowCase {
    std::vector<bool> alive; // the row of three after the first was hit
    int target;              // index aimed at next; -1: the run goes on
};

class QuestRowTest : public MainControllerDuelTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(QuestRowTest, OpponentsAlreadyDownArePassedOver) {
    const RowCase& c = GetParam();
    Build({.kind = Kind::QUEST});
    std::vector<Fighter> row;
    QuestRoad& road = BuildQuestRow(row);
    for (size_t i = 0; i < row.size(); ++i) {
        // Set after BuildQuestRow has let everyone start, so the row begins in the same condition
        // in each case.
        row[i].controller->alive = c.alive[i];
    }
    match->gameState = GameState::WAITING;
    match->QuestBotHit();
    const GameState next = c.target < 0 ? GameState::RUNNING : GameState::AIMING;
    const auto after = SecondsUntil([this, next] { return match->gameState == next; }, 3.0);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after, 1.0, 1e-3);
    // A target of -1 stands for running on, and the index is then expected to be back at 0.
    EXPECT_EQ(match->currentQuestBot, std::max(c.target, 0));
    if (c.target >= 0) {
        EXPECT_EQ(match->bot.Get(), road.botList[c.target].Get());
    }
}

// In the first row the second opponent is down already, so the aim skips from 0 to 2. In the
// second nobody is left and the run resumes. In the third the neighbour at 1 is taken, although
// the one after it is down.
INSTANTIATE_TEST_SUITE_P(Rows, QuestRowTest,
                         ::testing::Values(RowCase{{false, false, true}, 2},
                                           RowCase{{false, false, false}, -1},
                                           RowCase{{false, true, false}, 1}));

} // namespace
} // namespace game
