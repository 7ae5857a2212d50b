#include "engine/core/BudgetedSteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

TEST(BudgetedStepsTest, TakesStepsInOrderOnlyWhileTheyFit) {
    engine::BudgetedSteps steps(3, 1.0);
    std::vector<size_t> taken;
    const auto take = [&](size_t index) { taken.push_back(index); };
    EXPECT_FALSE(steps.Fits(0.5)) << "a budget below the guess takes nothing";
    EXPECT_TRUE(steps.Run(Clock::now(), 0.5, take));
    EXPECT_TRUE(taken.empty());
    EXPECT_FALSE(steps.Run(Clock::now(), 1e9, take));
    EXPECT_EQ(taken, (std::vector<size_t>{0, 1, 2}));
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(steps.Fits(1e9));
}

// A step that ran long on a busy machine counts as the guess at most, so a
// frame's ordinary budget still takes the next one.
TEST(BudgetedStepsTest, OneLongStepDoesNotHoldBackTheRest) {
    engine::BudgetedSteps steps(2, 2.0);
    int taken = 0;
    steps.Run(Clock::now(), 2.5, [&](size_t) {
        ++taken;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(steps.Fits(2.5));
    EXPECT_FALSE(steps.Run(Clock::now(), 2.5, [&](size_t) { ++taken; }));
    EXPECT_EQ(taken, 2);
}

} // namespace
