/*
 * Checks the shape that remains of a unit square when an image is partly filled. The shape
 * consists of one or more polygons, and the tests look at it from three sides: its total area,
 * points that must lie inside or outside, and the form of the individual pieces. Area alone cannot
 * tell a fill from its mirror image, which is why the point test exists, and neither would notice
 * a concave piece.
 */
#include "engine/ui/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::ImageFill;

TEST(ImageFillTest, AreaMatchesTheAmount) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount, area;
    };
    // An eighth of a turn is a triangle from the centre to the middle of an edge and on to a
    // corner, with area 0.5 * 0.5 * 0.5 = 0.125. The last two rows go out of range and expect the
    // amount to be clamped to 0 and 1.
    const Case cases[] = {
        {FillMethod::HORIZONTAL, FillOrigin::LEFT, true, 0.3f, 0.3f},
        {FillMethod::HORIZONTAL, FillOrigin::RIGHT, true, 0.5f, 0.5f},
        {FillMethod::VERTICAL, FillOrigin::BOTTOM, true, 0.7f, 0.7f},
        {FillMethod::VERTICAL, FillOrigin::TOP, true, 0.25f, 0.25f},
        // Radial: every eighth of a turn covers an eighth of the square.
        {FillMethod::RADIAL_360, FillOrigin::TOP, true, 0.125f, 0.125f},
        {FillMethod::RADIAL_360, FillOrigin::BOTTOM, true, 0.25f, 0.25f},
        {FillMethod::RADIAL_360, FillOrigin::LEFT, false, 0.5f, 0.5f},
        {FillMethod::RADIAL_360, FillOrigin::RIGHT, true, 0.625f, 0.625f},
        {FillMethod::RADIAL_360, FillOrigin::TOP, false, 0.875f, 0.875f},
        // Between the eighths the sweep is an angle, not an area: 22.5 degrees
        // from the middle of an edge reaches tan(22.5) of the half edge.
        {FillMethod::RADIAL_360, FillOrigin::TOP, true, 0.0625f, 0.125f * std::tan(3.14159265f / 8)},
        {FillMethod::RADIAL_360, FillOrigin::TOP, true, 0.0f, 0.0f},
        {FillMethod::RADIAL_360, FillOrigin::TOP, true, 1.0f, 1.0f},
        {FillMethod::HORIZONTAL, FillOrigin::LEFT, true, 1.5f, 1.0f},
        {FillMethod::HORIZONTAL, FillOrigin::LEFT, true, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        const ImageFill::Shape shape = ImageFill::Compute(c.method, c.origin, c.clockwise, c.amount);
        // The tolerance absorbs the rounding of the trigonometry in the radial cases.
        EXPECT_NEAR(ImageFill::Area(shape), c.area, 1e-4f)
            << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
            << " amount " << c.amount;
    }
}

TEST(ImageFillTest, FillStartsAtTheOriginAndTurnsTheRightWay) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        glm::vec2 inside, outside;
        const char* what;
    };
    // Points are in the unit square with (0, 0) at the lower left and y upwards. Each pair lies
    // well clear of the fill's edge: a quarter from the left ends at x = 0.25, between 0.1 and
    // 0.4. The radial points are the centres of quadrants, so a wrong start or a wrong turning
    // direction swaps or misses them.
    const Case cases[] = {
        {FillMethod::HORIZONTAL, FillOrigin::LEFT, true, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}, "from the left"},
        {FillMethod::HORIZONTAL,
         FillOrigin::RIGHT,
         true,
         0.25f,
         {0.9f, 0.5f},
         {0.6f, 0.5f},
         "from the right"},
        {FillMethod::VERTICAL,
         FillOrigin::BOTTOM,
         true,
         0.25f,
         {0.5f, 0.1f},
         {0.5f, 0.4f},
         "from the bottom"},
        {FillMethod::VERTICAL, FillOrigin::TOP, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}, "from the top"},
        {FillMethod::RADIAL_360,
         FillOrigin::TOP,
         true,
         0.25f,
         {0.75f, 0.75f},
         {0.25f, 0.75f},
         "clockwise from the top covers the upper right"},
        {FillMethod::RADIAL_360,
         FillOrigin::TOP,
         false,
         0.25f,
         {0.25f, 0.75f},
         {0.75f, 0.75f},
         "counter-clockwise from the top covers the upper left"},
        {FillMethod::RADIAL_360,
         FillOrigin::BOTTOM,
         true,
         0.25f,
         {0.25f, 0.25f},
         {0.75f, 0.25f},
         "clockwise from the bottom covers the lower left"},
        {FillMethod::RADIAL_360,
         FillOrigin::RIGHT,
         true,
         0.75f,
         {0.25f, 0.75f},
         {0.75f, 0.75f},
         "three quarters from the right leave the upper right empty"},
    };
    for (const Case& c : cases) {
        const ImageFill::Shape shape = ImageFill::Compute(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_TRUE(ImageFill::Contains(shape, c.inside)) << c.what;
        EXPECT_FALSE(ImageFill::Contains(shape, c.outside)) << c.what;
    }
}

TEST(ImageFillTest, RadialPiecesAreConvexAndStayInTheSquare) {
    // The steps run from 0.03 to about 0.94. The closest to one half are 0.45 and 0.52, so the
    // rounding that builds up in the sum cannot change the expected number of pieces.
    for (float amount = 0.03f; amount < 1.0f; amount += 0.07f) {
        const ImageFill::Shape shape =
            ImageFill::Compute(FillMethod::RADIAL_360, FillOrigin::LEFT, true, amount);
        // Beyond half a turn the angle at the centre exceeds 180 degrees and a single polygon
        // would be concave, so the sweep has to be split in two.
        ASSERT_EQ(shape.count, amount > 0.5f ? 2 : 1) << amount;
        for (int p = 0; p < shape.count; ++p) {
            const ImageFill::Polygon& poly = shape.pieces[p];
            // Holds the last clear turn of this piece. It starts again at 0 for each piece, so
            // either winding is accepted as long as it stays the same all the way round.
            float turn = 0.0f;
            for (int i = 0; i < poly.count; ++i) {
                const glm::vec2 a = poly.points[i];
                // The indices wrap around, so the corners at the end of the list are tested
                // against the first points too.
                const glm::vec2 b = poly.points[(i + 1) % poly.count];
                const glm::vec2 c = poly.points[(i + 2) % poly.count];
                EXPECT_TRUE(a.x >= -1e-5f && a.x <= 1 + 1e-5f && a.y >= -1e-5f && a.y <= 1 + 1e-5f) << amount;
                // The cross product of two successive edges is positive for a left turn and
                // negative for a right turn. For (0, 0), (1, 0), (1, 1) it is 1 * 1 - 0 * 0 = 1.
                const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
                // Points on a straight line give almost 0 with a random sign, so they are left out
                // of the comparison.
                if (std::abs(cross) > 1e-6f) {
                    EXPECT_TRUE(turn == 0.0f || (cross > 0) == (turn > 0)) << "concave piece at " << amount;
                    turn = cross;
                }
            }
        }
    }
}

} // namespace
