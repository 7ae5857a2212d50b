/*
 * Turns a fill amount into convex polygons in the unit square, and measures and hit-tests them.
 * Compute clamps the amount, answers empty and full directly, and builds straight fills as one
 * box. A radial fill cuts the square with two half-planes for each wedge, taking the edges from
 * StartDirection and Turn. Area and Contains work on the resulting Shape and keep no state.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

ImageFill::Polygon Box(glm::vec2 lo, glm::vec2 hi) {
    ImageFill::Polygon p;
    p.points[0] = {lo.x, lo.y};
    p.points[1] = {hi.x, lo.y};
    p.points[2] = {hi.x, hi.y};
    p.points[3] = {lo.x, hi.y};
    p.count = 4;
    return p;
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part where side * cross(direction, p - centre) >= 0.
ImageFill::Polygon ClipHalfPlane(const ImageFill::Polygon& in, glm::vec2 direction, float side) {
    constexpr glm::vec2 CENTRE{0.5f, 0.5f};
    ImageFill::Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const glm::vec2 a = in.points[i];
        const glm::vec2 b = in.points[(i + 1) % in.count];
        const float da = side * Cross(direction, a - CENTRE);
        const float db = side * Cross(direction, b - CENTRE);
        if (da >= 0 && out.count < static_cast<int>(out.points.size())) {
            out.points[out.count++] = a;
        }
        if ((da >= 0) != (db >= 0) && out.count < static_cast<int>(out.points.size())) {
            // da and db have different signs here, so da - db is not zero. With da = 0.3 and db =
            // -0.1 the new point lies 0.3 / 0.4 = 0.75 of the way from a to b.
            out.points[out.count++] = a + (b - a) * (da / (da - db));
        }
    }
    return out;
}

glm::vec2 StartDirection(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::BOTTOM:
        return {0, -1};
    case FillOrigin::RIGHT:
        return {1, 0};
    case FillOrigin::TOP:
        return {0, 1};
    case FillOrigin::LEFT:
        return {-1, 0};
    }
    return {0, -1};
}

glm::vec2 Turn(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

ImageFill::Shape ImageFill::Compute(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    Shape shape;
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return shape;
    }
    if (a >= 1.0f) {
        shape.pieces[shape.count++] = Box({0, 0}, {1, 1});
        return shape;
    }
    switch (method) {
    case FillMethod::HORIZONTAL:
        shape.pieces[shape.count++] =
            origin == FillOrigin::RIGHT ? Box({1 - a, 0}, {1, 1}) : Box({0, 0}, {a, 1});
        return shape;
    case FillMethod::VERTICAL:
        shape.pieces[shape.count++] =
            origin == FillOrigin::TOP ? Box({0, 1 - a}, {1, 1}) : Box({0, 0}, {1, a});
        return shape;
    case FillMethod::RADIAL_360:
        break;
    }

    // Wedges of at most half a turn are convex, so each is the square cut by
    // two half-planes through the centre.
    constexpr float PI = 3.14159265358979f;
    const float sweep = a * 2.0f * PI;
    const float turn = clockwise ? -1.0f : 1.0f; // clockwise is a negative angle with y up
    const glm::vec2 start = StartDirection(origin);
    // An amount of 0.75 sweeps one and a half PI, giving one wedge from 0 to PI and a second from
    // PI to 1.5 PI.
    for (float from = 0.0f; from < sweep && shape.count < 2; from += PI) {
        const float to = std::min(sweep, from + PI);
        const glm::vec2 d0 = Turn(start, turn * from);
        const glm::vec2 d1 = Turn(start, turn * to);
        // The first cut keeps what lies past d0 in the sweep direction, the second what lies
        // before d1. From BOTTOM, counterclockwise at 0.25, d0 is (0, -1) and d1 is (1, 0), which
        // leaves the lower right quadrant.
        Polygon piece = ClipHalfPlane(Box({0, 0}, {1, 1}), d0, turn);
        piece = ClipHalfPlane(piece, d1, -turn);
        if (piece.count >= 3) {
            shape.pieces[shape.count++] = piece;
        }
    }
    return shape;
}

float ImageFill::Area(const Polygon& polygon) {
    float twice = 0.0f;
    for (int i = 0; i < polygon.count; ++i) {
        twice += Cross(polygon.points[i], polygon.points[(i + 1) % polygon.count]);
    }
    // Shoelace sum; the absolute value makes the winding irrelevant.
    return std::abs(twice) * 0.5f;
}

float ImageFill::Area(const Shape& shape) {
    float area = 0.0f;
    for (int i = 0; i < shape.count; ++i) {
        area += Area(shape.pieces[i]);
    }
    return area;
}

bool ImageFill::Contains(const Shape& shape, glm::vec2 p) {
    for (int i = 0; i < shape.count; ++i) {
        const Polygon& poly = shape.pieces[i];
        float sign = 0.0f;
        bool inside = true;
        for (int j = 0; j < poly.count && inside; ++j) {
            const float c = Cross(poly.points[(j + 1) % poly.count] - poly.points[j], p - poly.points[j]);
            // A point on an edge's line, or an edge of no length, gives no side, so the other
            // edges decide and border points count as inside.
            if (std::abs(c) < 1e-7f) {
                continue;
            }
            if (sign == 0.0f) {
                sign = c;
            } else if ((c > 0) != (sign > 0)) {
                inside = false;
            }
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

} // namespace engine
