#include "engine/tween/CatmullRomPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::CatmullRomPath;

namespace {

// Unevenly spaced, in full 3D.
const std::vector<glm::vec3> POINTS{{0, 0, 0}, {1, 2, 0}, {4, 2, 3}, {4, -1, 6}, {5, 0, 6.5f}};

TEST(CatmullRomPathTest, PassesThroughEveryPointAndEndsExactly) {
    CatmullRomPath path;
    path.Build(POINTS, 10);
    EXPECT_EQ(path.At(0.0f), POINTS.front());
    EXPECT_EQ(path.At(1.0f), POINTS.back());
    for (size_t i = 0; i + 1 < POINTS.size(); ++i) {
        EXPECT_EQ(path.OnSegment(static_cast<int>(i), 0.0f), POINTS[i]);
    }
    // Walking the fraction finely comes within a hair of every inner point.
    for (size_t i = 1; i + 1 < POINTS.size(); ++i) {
        float nearest = 1e9f;
        for (int s = 0; s <= 4000; ++s) {
            nearest = std::min(nearest, glm::length(path.At(s / 4000.0f) - POINTS[i]));
        }
        EXPECT_LT(nearest, 0.01f) << "point " << i;
    }
}

TEST(CatmullRomPathTest, EqualFractionsCoverEqualDistances) {
    // Longest over shortest of 200 equal steps of the fraction; 1 is constant speed.
    auto unevenness = [](int resolution) {
        CatmullRomPath path;
        path.Build(POINTS, resolution);
        constexpr int STEPS = 200;
        float shortest = 1e9f;
        float longest = 0.0f;
        float walked = 0.0f;
        for (int s = 0; s < STEPS; ++s) {
            const float d = glm::length(path.At((s + 1) / float(STEPS)) - path.At(s / float(STEPS)));
            shortest = std::min(shortest, d);
            longest = std::max(longest, d);
            walked += d;
        }
        EXPECT_NEAR(walked, path.Length(), path.Length() * 0.01f) << "resolution " << resolution;
        return longest / shortest;
    };
    // Segment lengths here differ by nearly 3x, so walking the curve
    // parameter alone would change speed by about as much.
    const float coarse = unevenness(4);
    const float normal = unevenness(CatmullRomPath::DEFAULT_RESOLUTION);
    const float fine = unevenness(40);
    EXPECT_LT(normal, 1.35f);
    EXPECT_LT(fine, 1.03f);
    EXPECT_GT(coarse, normal);
    EXPECT_GT(normal, fine);
}

TEST(CatmullRomPathTest, DegenerateInputs) {
    CatmullRomPath path;
    path.Build(std::vector<glm::vec3>{{1, 2, 3}, {1, 2, 3}, {4, 2, 3}, {4, 2, 3}});
    EXPECT_EQ(path.PointCount(), 2) << "coincident points are dropped";
    EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
    EXPECT_EQ(path.At(1.0f), glm::vec3(4, 2, 3));
    path.Build(std::vector<glm::vec3>{{7, 7, 7}});
    EXPECT_EQ(path.At(0.5f), glm::vec3(7, 7, 7));
    EXPECT_EQ(path.Length(), 0.0f);
}

} // namespace
