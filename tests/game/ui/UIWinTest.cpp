/*
 * Drives the victory screen through the fixture's hub and checks it on the game clock, using the
 * screen's own timing constants. Opening shows the reward, the parts then pop in, and the payout
 * lands at the end of the level bar, before the player presses anything. The claim moves the
 * battle and win counters and starts the coin flights; the coin counter rolls afterwards, and the
 * screen leaves through a fade or the prize box. Tests that claim must first run past the button's
 * pop-in, which OpenAndSettle does.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fx/YoYoButton.h"
#include "game/ui/UIEffects.h"
#include "tests/game/ui/ResultScreensFixture.h"

#include <string>

namespace game::testing {
namespace {

constexpr int COINS = 45;
constexpr int EXP = 20;

class UIWinTest : public ResultScreensFixture {
protected:
    // The reward goes onto the bot's role after BuildScreens and before ShowWin, because the coin
    // text is checked straight after opening, with no frame in between.
    void Open(const Options& options = Options()) {
        BuildScreens(options);
        BotRole().coins = COINS;
        BotRole().exp = EXP;
        hub->ShowWin();
    }
    // Opened and run until the claim button has popped in.
    void OpenAndSettle(const Options& options = Options()) {
        Open(options);
        // The extra frame carries the run just past the end of the button's pop-in, so it does not
        // stop on the boundary.
        RunFor(UIWin::BUTTON_DELAY + UIWin::BUTTON_TIME + FRAME);
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on with the
    // failure recorded.
    void Claim() { ASSERT_TRUE(Win().claimButton->Click()); }
    // Coins flying under the canvas (the hub's coin flights).
    int FlyingCoins() const {
        int count = 0;
        // The coins fly under the coin rush's parent (the counter's canvas).
        for (const engine::Transform* child : hub->uiCoinRush->GetTransform().Parent()->Children()) {
            // Flights are recognised by the template's name, and the bool adds 0 or 1. Coins
            // already being destroyed can still be listed as children, so they are left out.
            count += child->Object().Name() == hub->coinTemplate->Name() && !child->Object().IsDestroying();
        }
        return count;
    }
};

TEST_F(UIWinTest, VictoryPaysTheOpponentOutAtOnePointFiftyFiveSeconds) {
    Var::AddPlayerCoins(100);
    Open();
    EXPECT_EQ(Win().coinText->text, "+45");
    EXPECT_FALSE(Win().victoryText->text.empty());

    // The balance starts at 100, so the first value that differs marks the payout. This works only
    // while COINS is not zero.
    const std::optional<double> paid = SecondsUntil([] { return Var::GetPlayerCoins() != 100; });
    ASSERT_TRUE(paid.has_value());
    // The payout is noticed on a frame boundary, so it may be off by up to one frame; 1e-6 absorbs
    // floating-point error.
    EXPECT_NEAR(*paid, UIWin::LEVEL_BAR_DELAY + UIWin::LEVEL_BAR_TIME, FRAME + 1e-6);
    EXPECT_EQ(Var::GetPlayerCoins(), 100 + COINS);
    EXPECT_EQ(Var::GetPlayerExp(), EXP);
    const std::vector<nlohmann::json> payouts = Traced("payout");
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0]["coins"], COINS);
    EXPECT_EQ(payouts[0]["exp"], EXP);
    EXPECT_EQ(Coins().coinCount->text, "100") << "the counter rolls up only after the claim";
    EXPECT_EQ(Var::GetBattleCount(), 0) << "counters move only on claim";
}

TEST_F(UIWinTest, PartsPopInOnTheirBeats) {
    Open();
    UIWin& win = Win();
    EXPECT_FLOAT_EQ(win.background->alpha, 0.0f);
    // The casts give the parts one common pointer type, which a braced list in a range-for needs.
    for (const engine::Component* part : {static_cast<const engine::Component*>(win.victoryText.Get()),
                                          static_cast<const engine::Component*>(win.star1.Get()),
                                          static_cast<const engine::Component*>(win.star3.Get()),
                                          static_cast<const engine::Component*>(win.levelBarWrapper.Get()),
                                          static_cast<const engine::Component*>(win.buttonWrapper.Get())}) {
        EXPECT_FLOAT_EQ(ScaleOf(*part), 0.0f);
    }
    // One frame into the first star's beat the title is already at full size, the first star is
    // still oversized and the third has not started.
    RunFor(UIWin::STAR_DELAYS[0] + FRAME);
    EXPECT_FLOAT_EQ(ScaleOf(*win.victoryText), 1.0f);
    EXPECT_GT(ScaleOf(*win.star1), 1.2f) << "a star pops in large";
    EXPECT_FLOAT_EQ(ScaleOf(*win.star3), 0.0f);
    // The clock stood at STAR_DELAYS[0] + FRAME, so this lands one frame after the third star has
    // finished.
    RunFor(UIWin::STAR_DELAYS[2] - UIWin::STAR_DELAYS[0] + UIWin::STAR_TIME);
    EXPECT_FLOAT_EQ(ScaleOf(*win.star1), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(*win.star3), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(*win.buttonWrapper), 0.0f);
    // Subtracting the time already run ends this step at BUTTON_DELAY + BUTTON_TIME + FRAME; the
    // spare frame from the first step is still included.
    RunFor(UIWin::BUTTON_DELAY + UIWin::BUTTON_TIME - (UIWin::STAR_DELAYS[2] + UIWin::STAR_TIME));
    EXPECT_FLOAT_EQ(ScaleOf(*win.buttonWrapper), 1.0f);
    EXPECT_FLOAT_EQ(win.background->alpha, 1.0f);
}

struct CounterCase {
    int battles, wins; // before the claim
    int battlesAfter, winsAfter;
};

class UIWinCountersTest : public UIWinTest, public ::testing::WithParamInterface<CounterCase> {};

// The win count catches up by one more while it lags two or more behind the battles.
INSTANTIATE_TEST_SUITE_P(Claims, UIWinCountersTest,
                         ::testing::Values(CounterCase{0, 0, 1, 1}, CounterCase{3, 2, 4, 3},
                                           CounterCase{4, 2, 5, 4}, CounterCase{5, 2, 6, 4}));

// With 3 battles and 2 wins the lag is one, so the claim gives 3 wins. With 4 and 2 it is two, so
// wins go to 4. With 5 and 2 they also stop at 4, as a claim adds at most one extra.
TEST_P(UIWinCountersTest, ClaimCountsTheBattleAndTheWin) {
    const CounterCase c = GetParam();
    Var::AddWinCount(c.wins);
    OpenAndSettle({.battleCount = c.battles});
    // AddWinCount adds to what is stored, so this confirms that the count began at zero and that
    // opening the screen did not move it.
    ASSERT_EQ(Var::GetWinCount(), c.wins);
    Claim();
    EXPECT_EQ(Var::GetBattleCount(), c.battlesAfter);
    EXPECT_EQ(Var::GetWinCount(), c.winsAfter);
}

TEST_F(UIWinTest, ClaimFliesTheCoinsRollsTheCounterAndLeavesThroughTheFade) {
    OpenAndSettle();
    const YoYoButton* pulse = Win().buttonWrapper->Object().GetInChildren<YoYoButton>(true);
    ASSERT_NE(pulse, nullptr);
    ASSERT_TRUE(pulse->Enabled());
    Claim();
    EXPECT_FALSE(Win().claimButton->interactable);
    EXPECT_FALSE(Win().claimButton->Click()) << "a second press does nothing";
    EXPECT_EQ(Var::GetBattleCount(), 1);
    EXPECT_FALSE(pulse->Enabled());
    EXPECT_EQ(FlyingCoins(), COINS);

    // The three runs add up to COUNTER_DELAY + LEAVE_DELAY: one frame short of the counter's
    // start, then six frames to stand five past it, then LEAVE_DELAY less those five.
    RunFor(UIWin::COUNTER_DELAY - FRAME);
    EXPECT_EQ(std::stoi(Coins().coinCount->text), 0);
    RunFor(6 * FRAME);
    EXPECT_GT(std::stoi(Coins().coinCount->text), 0) << "rolling up to the paid-out balance";
    EXPECT_LT(ScaleOf(*Win().buttonWrapper), 1.0f) << "the button shrinks away";
    EXPECT_EQ(Fade(), nullptr);
    // The fade begins while the counter still rolls (the new scene shows the balance anyway).
    RunFor(UIWin::LEAVE_DELAY - 5 * FRAME);
    Fader* fade = Fade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fadeScene, "MainScene");
    EXPECT_FLOAT_EQ(fade->fadeDamp, 3.25f);
    EXPECT_EQ(fade->fadeColor, glm::vec4(0.05f, 0.05f, 0.05f, 1.0f));
}

class UIWinPrizeTest : public UIWinTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(FruttyLeft, UIWinPrizeTest, ::testing::Bool());

TEST_P(UIWinPrizeTest, ABeatenBossOpensThePrizeBoxOnlyWhileAFruttyIsLeft) {
    const bool fruttyLeft = GetParam();
    OpenAndSettle({.kind = Kind::BOSS});
    match->gotPrize = true;
    if (!fruttyLeft) {
        // Putting every default throwable into the map leaves nothing to win. The assertion below
        // confirms that premise before the claim.
        for (const Frutty& frutty : GameResources::DefaultThrowables()) {
            GameResources::instance->throwableMap.Set(frutty.type, frutty);
        }
    }
    ASSERT_EQ(GameResources::instance->IsPrizeAvailable(), fruttyLeft);
    const double claimed = eng.time.UnscaledNow();
    Claim();
    RunFor(UIWin::COUNTER_DELAY + UIWin::LEAVE_DELAY + FRAME);
    // The two exits exclude each other: with a Frutty left both screen events are found and there
    // is no fade, and with none left it is the reverse.
    EXPECT_EQ(ScreenTime("UIPrizeBox", true, claimed).has_value(), fruttyLeft);
    EXPECT_EQ(ScreenTime("UIWin", false, claimed).has_value(), fruttyLeft);
    EXPECT_EQ(Fade() != nullptr, !fruttyLeft) << "otherwise the level reloads";
}

} // namespace
} // namespace game::testing
