#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };

// Where the fill starts. HORIZONTAL reads LEFT or RIGHT (anything else means
// LEFT), VERTICAL reads BOTTOM or TOP (anything else means BOTTOM), RADIAL_360
// starts from the middle of that edge and sweeps around the centre.
enum class FillOrigin { LEFT, RIGHT, BOTTOM, TOP };

// The part of an image that a fill amount shows, as geometry: convex
// polygons in the image's unit square ([0, 1] on both axes, y up). The radial
// sweep is measured in the unit square, so 0.25 always covers one quadrant of
// the rect and 0.125 reaches a corner, whatever the rect's aspect.
class ImageFill {
public:
    struct Polygon {
        std::array<glm::vec2, 8> points{};
        int count = 0;
    };
    // At most two pieces (a radial sweep past half a turn is split in two).
    struct Shape {
        std::array<Polygon, 2> pieces{};
        int count = 0;
    };

    static Shape Compute(FillMethod method, FillOrigin origin, bool clockwise, float amount);
    static float Area(const Polygon& polygon);
    static float Area(const Shape& shape);
    static bool Contains(const Shape& shape, glm::vec2 unitPoint);
};

} // namespace engine
