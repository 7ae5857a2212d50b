/*
 * Follows the coin counter as it rolls from the number on screen to the stored balance, including
 * a balance change that arrives while it is still rolling.
 */
#include "engine/ui/Text.h"
#include "tests/game/ui/ResultScreensFixture.h"

#include <string>

namespace game::testing {
namespace {

class UICoinsTest : public ResultScreensFixture {
protected:
    int Shown() const { return std::stoi(Coins().coinCount->text); }
};

TEST_F(UICoinsTest, CounterRollsFromWhatItShowsToTheBalance) {
    Var::AddPlayerCoins(100);
    BuildScreens();
    EXPECT_EQ(Shown(), 100) << "the stored balance from the start";

    Var::AddPlayerCoins(300);
    EXPECT_EQ(Shown(), 100) << "only UpdateCoins changes the number";
    hub->UpdateCoins();
    RunFor(0.15);
    const int midway = Shown();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 400);

    // A purchase mid-roll: the new roll starts from the number on screen, not from 400.
    Var::AddPlayerCoins(-350);
    // The balance is now 100 + 300 - 350 = 50, so the counter has to turn round and roll down.
    hub->UpdateCoins();
    Step();
    EXPECT_LE(Shown(), midway);
    EXPECT_GT(Shown(), 50);
    RunFor(UICoins::ROLL_TIME);
    EXPECT_EQ(Shown(), 50);
}

} // namespace
} // namespace game::testing
