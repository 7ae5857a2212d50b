/*
 * Checks the easing formulas at hand-computed points, then the rules they share: exact ends,
 * clamping outside 0 to 1, and names that can be read back. The tests that cover every ease walk
 * the enum by number. Separate tests vary the two optional parameters, the overshoot and the flash
 * count.
 */
#include "engine/tween/Easing.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Ease;
using engine::Easing;

namespace {

// Relies on the enum running from zero without gaps and ending with this ease; one added after it
// would be skipped by the loops below.
constexpr int EASE_COUNT = static_cast<int>(Ease::IN_OUT_FLASH) + 1;

TEST(EasingTest, ValuesAtKeyPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Two examples: IN_OUT_QUAD at 0.75 is 1 - 2 * 0.25^2 = 0.875. IN_OUT_FLASH at 0.4 is 1.2
    // strokes in, so 0.2 into the way back down: 1 - 2 * 0.2^2 = 0.92.
    const Case cases[] = {
        {Ease::LINEAR, 0.3f, 0.3f},
        {Ease::IN_SINE, 0.5f, 0.2928932f},
        {Ease::OUT_SINE, 0.5f, 0.7071068f},
        {Ease::IN_OUT_SINE, 0.25f, 0.1464466f},
        {Ease::IN_QUAD, 0.5f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_OUT_QUAD, 0.25f, 0.125f},
        {Ease::IN_OUT_QUAD, 0.75f, 0.875f},
        {Ease::IN_CUBIC, 0.5f, 0.125f},
        {Ease::OUT_CUBIC, 0.5f, 0.875f},
        {Ease::IN_OUT_CUBIC, 0.25f, 0.0625f},
        {Ease::IN_QUART, 0.5f, 0.0625f},
        {Ease::OUT_QUART, 0.5f, 0.9375f},
        {Ease::IN_OUT_QUART, 0.25f, 0.03125f},
        {Ease::IN_QUINT, 0.5f, 0.03125f},
        {Ease::OUT_QUINT, 0.5f, 0.96875f},
        {Ease::IN_OUT_QUINT, 0.75f, 0.984375f},
        {Ease::IN_EXPO, 0.5f, 0.03125f},
        {Ease::OUT_EXPO, 0.5f, 0.96875f},
        {Ease::IN_OUT_EXPO, 0.25f, 0.015625f},
        {Ease::IN_CIRC, 0.5f, 0.1339746f},
        {Ease::OUT_CIRC, 0.5f, 0.8660254f},
        {Ease::IN_OUT_CIRC, 0.25f, 0.0669873f},
        {Ease::IN_BACK, 0.5f, -0.0876975f},
        {Ease::OUT_BACK, 0.5f, 1.0876975f},
        {Ease::IN_OUT_BACK, 0.25f, -0.0996818f},
        {Ease::IN_ELASTIC, 0.5f, -0.015625f},
        {Ease::OUT_ELASTIC, 0.5f, 1.015625f},
        {Ease::OUT_BOUNCE, 0.5f, 0.765625f},
        {Ease::IN_BOUNCE, 0.5f, 0.234375f},
        {Ease::IN_OUT_BOUNCE, 0.25f, 0.1171875f},
        // One flash: three strokes 0 -> 1 -> 0 -> 1, each a third of the time.
        {Ease::FLASH, 1.0f / 6.0f, 0.5f},
        {Ease::FLASH, 0.4f, 0.8f},
        {Ease::IN_FLASH, 0.1f, 0.09f},
        {Ease::OUT_FLASH, 0.1f, 0.51f},
        {Ease::IN_OUT_FLASH, 1.0f / 3.0f, 1.0f},
        {Ease::IN_OUT_FLASH, 0.4f, 0.92f},
        {Ease::IN_OUT_FLASH, 0.5f, 0.5f},
        {Ease::IN_OUT_FLASH, 2.0f / 3.0f, 0.0f},
        {Ease::IN_OUT_FLASH, 0.9f, 0.82f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(EasingTest, EveryEaseStartsAndEndsExactlyAndClampsOutside) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = static_cast<Ease>(i);
        // Exact equality is deliberate: the plain exponential formula gives 2^-10, not 0, at the
        // start, so such eases need their ends handled apart.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << Easing::Name(ease);
        // Close to the ends the value is close to the ends: no formula jumps there.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-4f), 0.0f, 0.02f) << Easing::Name(ease);
        // The circular eases set the tolerance: at a distance of 0.0001 from its steep end, a
        // quarter circle is already sqrt(0.0002), about 0.014, away from the end value.
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 0.02f) << Easing::Name(ease);
    }
}

TEST(EasingTest, BackOvershootFollowsItsParameter) {
    // Highest of 1001 evenly spaced samples, both ends included, so without overshoot the result
    // is the end value 1.
    auto peak = [](float overshoot) {
        float best = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            best = std::max(best, Easing::Evaluate(Ease::OUT_BACK, i / 1000.0f, overshoot));
        }
        return best;
    };
    EXPECT_NEAR(peak(Easing::DEFAULT_OVERSHOOT), 1.1f, 0.005f);
    EXPECT_GT(peak(3.0f), peak(Easing::DEFAULT_OVERSHOOT));
    EXPECT_EQ(peak(0.0f), 1.0f) << "no overshoot is a plain cubic out";
}

// A count of n makes 2n + 1 strokes. With two flashes a stroke lasts 0.2, so 0.2 is the first
// peak, while 0.4 and 0.8 are returns to zero.
TEST(EasingTest, FlashCountSetsTheNumberOfReturns) {
    // Two flashes: five strokes, back at the start after the second and fourth.
    EXPECT_NEAR(Easing::Evaluate(Ease::IN_OUT_FLASH, 0.2f, Easing::DEFAULT_OVERSHOOT, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::IN_OUT_FLASH, 0.4f, Easing::DEFAULT_OVERSHOOT, 2), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::IN_OUT_FLASH, 0.8f, Easing::DEFAULT_OVERSHOOT, 2), 0.0f, 1e-5f);
    // No flash at all is the plain stroke.
    EXPECT_NEAR(Easing::Evaluate(Ease::IN_OUT_FLASH, 0.25f, Easing::DEFAULT_OVERSHOOT, 0), 0.125f, 1e-6f);
}

TEST(EasingTest, NamesRoundTripAndIgnoreCaseAndSeparators) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Easing::FromName(Easing::Name(ease)), ease) << Easing::Name(ease);
    }
    EXPECT_EQ(Easing::Name(Ease::IN_OUT_FLASH), "in-out-flash");
    // Case, hyphens, underscores and spaces must not matter, so these four spellings name the same
    // ease.
    for (const char* spelling : {"out-back", "OUT_BACK", "OutBack", "out back"}) {
        EXPECT_EQ(Easing::FromName(spelling), Ease::OUT_BACK) << spelling;
    }
    EXPECT_EQ(Easing::FromName("linear"), Ease::LINEAR);
    EXPECT_EQ(Easing::FromName("wobbly"), std::nullopt);
    EXPECT_EQ(Easing::FromName(""), std::nullopt);
}

TEST(EasingTest, UnknownNameLogsAndFallsBack) {
    testing_support::LogCapture log;
    // This form takes a fallback and logs the bad name once, whereas the one without a fallback
    // reports it by returning nullopt.
    EXPECT_EQ(Easing::FromName("in-out-wobble", Ease::LINEAR), Ease::LINEAR);
    EXPECT_TRUE(log.Contains("in-out-wobble"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
