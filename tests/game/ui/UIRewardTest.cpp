#include "game/data/Var.h"
#include "game/fx/YoYoButton.h"
#include "tests/game/ui/PanelsFixture.h"

#include <string>

namespace game::testing {
namespace {

class UIRewardTest : public PanelsFixture {
protected:
    // Waits out the pop-up's opening: the count ends at 1.7 s, the button is in at 2.2 s.
    void OpenFully() {
        hub->ShowReward();
        RunFor(2.3);
    }
    std::string RatioText() const { return Reward().ratioText->text; }
};

TEST_F(UIRewardTest, RewardGrowsWithTheSquareRootOfTwiceTheLevel) {
    BuildPanels();
    // The amounts fit 25 plus the root of twice the level: level 8 gives 25 + 4 = 29, level 50
    // gives 25 + 10 = 35, and level 1 gives 26.4, shown as 26.
    for (const auto& [level, amount] :
         {std::pair{1, 26}, std::pair{2, 27}, std::pair{8, 29}, std::pair{50, 35}}) {
        Var::SetPlayerLevel(level);
        hub->ShowReward();
        // The field, the label and the static function must agree, or the player would be shown
        // one amount and paid another.
        EXPECT_EQ(Reward().reward, amount) << "level " << level;
        EXPECT_EQ(Reward().rewardAmountText->text, std::string("+") + std::to_string(amount));
        EXPECT_EQ(UIReward::RewardAmount(level), amount);
    }
}

TEST_F(UIRewardTest, WinRatioCountsUpThenTheClaimButtonPopsIn) {
    // The first row guards against dividing by zero battles. The last needs rounding to the
    // nearest: 2 of 3 is 66.7, so cutting off would show 66%.
    const struct {
        int battles;
        int wins;
        const char* shown;
    } cases[] = {{0, 0, "0%"}, {4, 3, "75%"}, {2, 1, "50%"}, {3, 2, "67%"}};
    BuildPanels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The counts are added to, not set, so the store is emptied first; otherwise the second
        // row would build on the first.
        eng.store->DeleteAll();
        Var::AddBattleCount(c.battles);
        Var::AddWinCount(c.wins);
        ASSERT_EQ(Var::GetWinCount(), c.wins);
        hub->ShowReward();
        EXPECT_EQ(RatioText(), "0%");
        EXPECT_EQ(ScaleOf(*Reward().popup), 0.0f);
        RunFor(0.7);
        EXPECT_EQ(RatioText(), "0%") << "the count starts when the ratio has popped in";
        EXPECT_FLOAT_EQ(ScaleOf(*Reward().popup), 1.0f);
        // The extra frame takes the count past its end, so the final figure is on screen; at that
        // moment the claim button must still be unseen.
        RunFor(1.0 + FRAME);
        EXPECT_EQ(RatioText(), c.shown);
        EXPECT_GT(Reward().ratioText->GetTransform().ChildCount(), 0) << "confetti over the number";
        EXPECT_EQ(ScaleOf(*Reward().buttonWrapper), 0.0f);
        RunFor(0.5);
        EXPECT_FLOAT_EQ(ScaleOf(*Reward().buttonWrapper), 1.0f);
        hub->uiReward->Object().SetActive(false);
        RunFor(2.0); // the confetti clears
    }
}

TEST_F(UIRewardTest, ClaimPaysWithoutAnAdvertFliesTheCoinsAndCloses) {
    BuildPanels();
    Var::AddPlayerCoins(100);
    Coins().UpdateCoins();
    RunFor(0.5);
    OpenFully();
    engine::Button& claim = *Reward().claimButton;
    YoYoButton& pulse = *claim.Get<YoYoButton>();
    ASSERT_TRUE(pulse.Enabled());

    TapOn(claim);
    EXPECT_EQ(Var::GetPlayerCoins(), 126);
    const auto paid = Traced("reward");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].value("coins", 0), 26);
    EXPECT_FALSE(claim.IsInteractable()) << "one claim only";
    EXPECT_FALSE(pulse.Enabled());
    EXPECT_FLOAT_EQ(ScaleOf(claim), 1.0f) << "the pulse stopped at rest";
    EXPECT_EQ(Coins().coinCount->text, "100") << "the counter waits for the coins";

    RunFor(1.1);
    EXPECT_TRUE(Shown(Reward()));
    RunFor(0.5);
    EXPECT_EQ(Coins().coinCount->text, "126");
    EXPECT_FALSE(Shown(Reward()));
    const auto screens = Traced("screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back().value("name", ""), "UIReward");
    EXPECT_FALSE(screens.back().value("shown", true)) << "the close is traced, as every screen's is";
}

} // namespace
} // namespace game::testing
