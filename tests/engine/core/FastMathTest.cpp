#include "engine/core/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Against the exact values of the same float angle, over a hundred turns
// either way, in steps that land in every quarter turn and near its edges.
TEST(FastMathTest, SinCosMatchesTheLibraryOverAHundredTurns) {
    constexpr double LIMIT = 200.0 * std::numbers::pi;
    double worst = 0.0;
    for (double a = -LIMIT; a <= LIMIT; a += 0.0123) {
        const float x = static_cast<float>(a);
        float sine = 0.0f;
        float cosine = 0.0f;
        engine::SinCos(x, sine, cosine);
        worst = std::max({worst, std::abs(sine - std::sin(static_cast<double>(x))),
                          std::abs(cosine - std::cos(static_cast<double>(x)))});
    }
    EXPECT_LT(worst, 2e-7);
}

TEST(FastMathTest, SinCosIsExactAtZeroAndSignedAtTheQuarterTurns) {
    float sine = 1.0f;
    float cosine = 0.0f;
    engine::SinCos(0.0f, sine, cosine);
    EXPECT_EQ(sine, 0.0f);
    EXPECT_EQ(cosine, 1.0f);

    const float quarter = std::numbers::pi_v<float> / 2.0f;
    const struct {
        float x, sine, cosine;
    } cases[] = {{quarter, 1, 0},
                 {2 * quarter, 0, -1},
                 {3 * quarter, -1, 0},
                 {-quarter, -1, 0},
                 {-2 * quarter, 0, -1}};
    for (const auto& c : cases) {
        engine::SinCos(c.x, sine, cosine);
        EXPECT_NEAR(sine, c.sine, 2e-7f) << c.x;
        EXPECT_NEAR(cosine, c.cosine, 2e-7f) << c.x;
    }
}

} // namespace
