/*
 * Checks how the experience won from an opponent fills the level bar and raises the player's
 * level. The opponent's experience is set before the victory screen opens, and the bar plays it
 * out after UIWin's delay. Tests then compare the stored level and strength, the traced events and
 * the widgets, either once the bar has settled or in the middle of a level-up. The parameterised
 * suite covers the arithmetic, the last test the animation.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/ResultScreensFixture.h"

#include <string>

namespace game::testing {
namespace {

// Experience is 50 per level (Var::GetExpNeeded): level 1 ends at 50, level 2 at 100.
class UILevelBarTest : public ResultScreensFixture {
protected:
    // Opens the victory screen with an opponent worth `exp` and runs until the bar has settled.
    void WinWith(int exp, int coins = 20) {
        // Coins and experience are set before ShowWin, so they are in place when the payout
        // begins. The 4 extra seconds leave room for a chain of fills: 160 experience needs three
        // full ones and a partial one.
        BotRole().exp = exp;
        BotRole().coins = coins;
        hub->ShowWin();
        RunFor(UIWin::LEVEL_BAR_DELAY + UIWin::LEVEL_BAR_TIME + 4.0);
    }
    float Fill() const { return LevelBar().barFill->fillAmount; }
};

TEST_F(UILevelBarTest, BarNamesTheNextLevelAndShowsProgressFromTheStart) {
    Var::AddPlayerExp(60); // 10 into level 2
    BuildScreens({.playerLevel = 2});
    hub->ShowWin();
    Step();
    EXPECT_EQ(LevelBar().levelText->text, "Level 3");
    // Level 2 runs from 50 to 100, so 60 experience is 10 of 50, or 0.2. One frame has passed, so
    // this is the state before any payout.
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    EXPECT_FLOAT_EQ(LevelBar().GetCurrentExpInterval(), 10.0f);
    EXPECT_FLOAT_EQ(LevelBar().GetNeededExpInterval(), 50.0f);
    EXPECT_FALSE(LevelBar().statusWrapper->Object().ActiveSelf());
}

// One row of the table: experience won from a fresh start and the state expected when the bar
// rests. For 160, the ends at 50, 100 and 150 are passed, leaving level 4 with 10 of 50, a fill of
// 0.2; levels 2 and 4 add 2 strength each.
struct LevelUpCase {
    int exp;
    int level;    // stored afterwards
    float fill;   // left on the bar
    int strength; // gained
};

class UILevelBarChainTest : public UILevelBarTest, public ::testing::WithParamInterface<LevelUpCase> {};

// From level 1 with no experience: short of the end, exactly at it, past it, at the end of
// the next level, and three levels in a row (even levels add 2 strength).
INSTANTIATE_TEST_SUITE_P(Experience, UILevelBarChainTest,
                         ::testing::Values(LevelUpCase{30, 1, 0.6f, 0}, LevelUpCase{50, 2, 0.0f, 2},
                                           LevelUpCase{70, 2, 0.4f, 2}, LevelUpCase{100, 3, 0.0f, 2},
                                           LevelUpCase{160, 4, 0.2f, 4}));

TEST_P(UILevelBarChainTest, LevelsUpAsOftenAsTheExperienceReachesALevelsEnd) {
    const LevelUpCase c = GetParam();
    BuildScreens();
    // Read before the win, so that the later difference holds just the strength gained from
    // level-ups.
    const int strength = Var::GetPlayerStrength();
    WinWith(c.exp);

    EXPECT_EQ(Var::GetPlayerLevel(), c.level);
    EXPECT_NEAR(Fill(), c.fill, 1e-5f);
    EXPECT_EQ(Var::GetPlayerStrength() - strength, c.strength);
    EXPECT_EQ(LevelBar().levelText->text, "Level " + std::to_string(c.level + 1));
    const std::vector<nlohmann::json> ups = Traced("levelup");
    // Starting at level 1, reaching level n takes n - 1 events, and event i reports level i + 2.
    // Skipped or repeated levels would show up here even if the final level were right.
    ASSERT_EQ(static_cast<int>(ups.size()), c.level - 1);
    for (size_t i = 0; i < ups.size(); ++i) {
        EXPECT_EQ(ups[i]["level"], static_cast<int>(i) + 2);
    }
    EXPECT_EQ(LevelBar().statusWrapper->Object().ActiveSelf(), c.level > 1);
}

TEST_F(UILevelBarTest, LevelUpBouncesShowsTheBonusPanelAndConfetti) {
    BuildScreens();
    // 60 experience passes the end of level 1 once and stops short of level 2's, so exactly one
    // level-up plays.
    BotRole().exp = 60;
    hub->ShowWin();
    UILevelBar& bar = LevelBar();
    engine::CanvasGroup& status = *bar.statusWrapper;
    const auto* panel = status.Object().Get<engine::RectTransform>();
    // The resting height is noted before any frame runs, as the reference for both the drop-in and
    // the landing.
    const float rest = panel->anchoredPosition.y;
    const double payout = UIWin::LEVEL_BAR_DELAY + UIWin::LEVEL_BAR_TIME;
    // One frame beyond the end of the first fill, which is when the level-up has begun but its
    // bounce and panel are still moving.
    RunFor(payout + UILevelBar::FILL_TIME + FRAME);
    EXPECT_GT(ScaleOf(bar), 1.0f) << "bouncing";
    EXPECT_TRUE(status.Object().ActiveSelf());
    EXPECT_GT(panel->anchoredPosition.y, rest + 50.0f) << "drops in from above its place";
    int confetti = 0;
    for (const engine::Transform* child : bar.GetTransform().Children()) {
        // Confetti is recognised among the bar's children by its scale, compared exactly.
        if (child->GetLocalScale().x == UILevelBar::CONFETTI_SCALE) {
            ++confetti;
        }
    }
    EXPECT_EQ(confetti, 1);

    RunFor(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(bar), 1.0f);
    EXPECT_FLOAT_EQ(status.alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, rest);
    const std::string power = bar.powerBonusText->text;
    const std::string health = bar.healthBonusText->text;
    // The bonuses vary, so a sign and a range are checked instead of a value. The size assertions
    // come first because the characters are then indexed.
    ASSERT_EQ(power.size(), 2u);
    ASSERT_EQ(health.size(), 2u);
    EXPECT_EQ(power[0], '+');
    EXPECT_GE(power[1], '1');
    EXPECT_LE(power[1], '4');
    EXPECT_EQ(health[0], '+');
    EXPECT_GE(health[1], '1');
    EXPECT_LE(health[1], '2');
}

} // namespace
} // namespace game::testing
