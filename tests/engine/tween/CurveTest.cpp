/*
 * Checks keyframe curves against values worked out by hand from the cubic Hermite formula, then
 * their clamping, stepped tangents and key order. A key lists its time, value, incoming tangent
 * and outgoing tangent.
 */
#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Curve;
using engine::Keyframe;

namespace {

TEST(CurveTest, HelpersAndHermiteBetweenKeys) {
    // The slope is (5 - 1) / 2 = 2, so time 0.5 gives 1 + 2 * 0.5 = 2.
    const Curve line = Curve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 2.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 4.0f, 1e-5f);

    // Flat tangents: the smoothstep shape 3s^2 - 2s^3.
    const Curve smooth = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // Tangents are slopes per unit of time: a steep start overshoots the end key.
    const Curve steep{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // Halfway, the start tangent weighs 0.5^3 - 2 * 0.5^2 + 0.5 = 0.125, which lifts the midpoint
    // from 0.5 to 1.
    EXPECT_NEAR(steep.Evaluate(0.5f), 0.5f + 0.125f * 4.0f, 1e-6f);
    EXPECT_GT(steep.Evaluate(0.8f), 1.0f);

    // Longer spans scale the tangents with them.
    const Curve wide{{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 0.0f}};
    // Both tangents match the slope of 1 between the keys, so the curve is a straight line.
    EXPECT_NEAR(wide.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(CurveTest, ClampsOutsideAndHitsKeysExactly) {
    const Curve c{{0.2f, 3.0f, 1.0f, 1.0f}, {0.6f, -1.0f, 5.0f, -2.0f}, {1.0f, 2.0f, 0.0f, 0.0f}};
    EXPECT_EQ(c.Evaluate(-5.0f), 3.0f);
    EXPECT_EQ(c.Evaluate(0.2f), 3.0f);
    EXPECT_NEAR(c.Evaluate(0.6f), -1.0f, 1e-6f);
    EXPECT_EQ(c.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(7.0f), 2.0f);
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    const Curve single{{1.0f, 4.0f, 0.0f, 0.0f}};
    EXPECT_EQ(single.Evaluate(0.0f), 4.0f);
}

TEST(CurveTest, InfiniteTangentHoldsTheValueAsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The hold lasts right up to the second key: 0.99 still gives 1, and 1.0 gives 5.
    const Curve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, AddKeyKeepsTimeOrderAndReplacesSameTime) {
    Curve c;
    c.AddKey({1.0f, 10.0f});
    c.AddKey({0.0f, 0.0f});
    c.AddKey({0.5f, 7.0f});
    // Replaces the 7 at the same time, so four calls leave three keys.
    c.AddKey({0.5f, 5.0f});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[1].value, 5.0f);
    EXPECT_EQ(c.Keys()[2].time, 1.0f);
    EXPECT_EQ(c.StartTime(), 0.0f);
    EXPECT_EQ(c.EndTime(), 1.0f);
}

} // namespace
