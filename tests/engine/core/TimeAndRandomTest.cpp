#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

TEST(TimeTest, FixedStepsFollowScaledTime) {
    engine::Time time;
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        time.Advance(1.0f / 60.0f);
        // A frame of about 16.7 ms is shorter than a 20 ms step, so some frames take none; the
        // unused time must carry over for the sum to reach 50.
        steps += time.TakeFixedSteps();
    }
    EXPECT_EQ(steps, 50) << "one second is fifty 0.02 s steps";
    EXPECT_NEAR(time.Now(), 1.0, 1e-5);

    time.SetTimeScale(0.0f);
    time.Advance(1.0f / 60.0f);
    EXPECT_EQ(time.TakeFixedSteps(), 0);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_GT(time.UnscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(time.Now(), 1.0, 1e-5) << "scaled time stands still";
}

// Steps a clock never measures, and a time scale that owes more steps than
// an int counts: every frame returns at once with at most a quarter second
// of steps, and the clock goes on as before afterwards.
TEST(TimeTest, ImpossibleStepsAndHugeScalesCostOneBoundedFrame) {
    engine::Time time;
    for (float step :
         {std::numeric_limits<float>::infinity(), -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        time.Advance(step);
        EXPECT_EQ(time.TakeFixedSteps(), 0) << step;
        EXPECT_EQ(time.Now(), 0.0) << step;
    }
    time.SetTimeScale(3.4e38f);
    time.Advance(0.1f);
    EXPECT_EQ(time.TakeFixedSteps(), 12);
    time.SetTimeScale(1.0f);
    time.Advance(0.02f);
    EXPECT_EQ(time.TakeFixedSteps(), 1) << "nothing left owed from the huge frame";
    time.Advance(5.0f);
    EXPECT_EQ(time.TakeFixedSteps(), 12) << "a long stall catches up a quarter second";
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndRealDrawsIncludeBothEnds) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.Range(1, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";

    float lowest = 1, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = random.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 1e-3f);
    EXPECT_GT(highest, 1.0f - 1e-3f);
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        differs |= va != c.Range(0, 1000);
    }
    // One difference is enough, since two seeds may well agree on single draws.
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RoundingGoesHalfToEven) {
    // Both 1.5 and 2.5 give 2; rounding halves away from zero would turn 2.5 into 3.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(engine::RoundToInt(value), expected) << value;
    }
}

} // namespace
