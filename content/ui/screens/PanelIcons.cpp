/*
 * Paints the speaker icon pixel by pixel from signed distances, which are negative inside a shape
 * and positive outside. SpeakerIcon joins the shapes by taking the smallest distance, then turns
 * that distance into the pixel's alpha. Shape coordinates run from 0 to 1 with y pointing down, so
 * the drawing scales with the requested size.
 */
#include "content/ui/screens/PanelIcons.h"

#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content {

namespace {

constexpr float PI = 3.14159265358979f;

float Box(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 c = (lo + hi) * 0.5f;
    const glm::vec2 d = glm::abs(p - c) - (hi - lo) * 0.5f;
    // Outside, the first term is the distance and the second is 0; inside, the first is 0 and the
    // second is minus the distance to the nearest side.
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 e = b - a;
    // The division needs a and b to differ; clamping t gives the segment round ends.
    const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
    return glm::length(p - a - e * t) - halfWidth;
}

// Signed distance to a convex polygon given counter-clockwise in y-down space.
float Convex(glm::vec2 p, const std::array<glm::vec2, 4>& poly) {
    float outside = -1e9f;
    float edge = 1e9f;
    bool in = true;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i];
        const glm::vec2 b = poly[(i + 1) % poly.size()];
        const glm::vec2 e = b - a;
        // With this winding the normal points outwards: the edge from (0.54, 0.18) to (0.54, 0.82)
        // gives (1, 0).
        const glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));
        const float side = glm::dot(p - a, n);
        outside = std::max(outside, side);
        in = in && side <= 0.0f;
        const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        edge = std::min(edge, glm::length(p - a - e * t));
    }
    // Outside near a corner the largest side distance is too short, so the distance to the nearest
    // edge is used there.
    return in ? outside : edge;
}

// An arc of a ring about `centre` opening to the right, within `spread` radians of the x axis.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float spread) {
    const glm::vec2 d = p - centre;
    const float angle = std::atan2(d.y, d.x);
    if (std::abs(angle) <= spread) {
        return std::abs(glm::length(d) - radius) - halfWidth;
    }
    // Round caps at the ends.
    const float end = angle > 0 ? spread : -spread;
    const glm::vec2 cap = centre + radius * glm::vec2(std::cos(end), std::sin(end));
    return glm::length(p - cap) - halfWidth;
}

} // namespace

std::shared_ptr<engine::Sprite> SpeakerIcon(int size, bool on) {
    size = std::max(size, 8);
    const float pixel = 1.0f / static_cast<float>(size);
    auto distance = [on](glm::vec2 p) {
        float d = Box(p, {0.14f, 0.38f}, {0.34f, 0.62f}) - 0.02f;
        d = std::min(d, Convex(p, {{{0.3f, 0.38f}, {0.54f, 0.18f}, {0.54f, 0.82f}, {0.3f, 0.62f}}}) - 0.015f);
        if (on) {
            d = std::min(d, Arc(p, {0.54f, 0.5f}, 0.16f, 0.035f, PI * 0.3f));
            d = std::min(d, Arc(p, {0.54f, 0.5f}, 0.29f, 0.035f, PI * 0.3f));
        } else {
            d = std::min(d, Segment(p, {0.66f, 0.38f}, {0.88f, 0.62f}, 0.04f));
            d = std::min(d, Segment(p, {0.66f, 0.62f}, {0.88f, 0.38f}, 0.04f));
        }
        return d;
    };
    // Everything starts at 255, so the loop has to write only alpha and the colour stays white.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
            // The edge fades over one pixel: distance 0 gives 0.5, stored as 128, and half a pixel
            // inside gives full alpha.
            const float coverage = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
            rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return engine::Sprite::FromPixels(size, size, std::move(rgba));
}

} // namespace content
