/*
 * Paints a smiling tomato into an RGBA pixel buffer and wraps it in a sprite. Each Fill call pairs
 * a distance function, which decides how much of a pixel is covered, with a shade function, which
 * gives its colour, and Blend lays the result over what is already there. The order of the Fill
 * calls is therefore the layer order, back to front: shadow, body, gloss, face, leaves, stem.
 * Positions and sizes are fractions of the canvas, so the picture scales with the requested size.
 */
#include "content/ui/LogoArt.h"

#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

// Painter over a square canvas in unit coordinates (0..1, y down), with
// anti-aliased shapes given by signed distances.
class Painter {
public:
    // Starts fully transparent, with four bytes per pixel. The cast comes first so that the
    // product is computed in size_t and not in int.
    explicit Painter(int size) : size_(size), pixels_(static_cast<size_t>(size) * size * 4, 0) {}

    // Paints the shape inside `bounds` (min and max corner, unit coordinates);
    // the bounds only save work, the distance decides the shape.
    template <class Distance, class Shade> void Fill(glm::vec4 bounds, Distance distance, Shade shade) {
        const float pixel = 1.0f / static_cast<float>(size_);
        // The box is widened a little so the soft edge isn't cut, then clamped to the canvas,
        // which keeps Blend's index in range. At size 100, bounds from 0.25 to 0.5 visit columns
        // 24 to 51.
        const int x0 = std::max(0, static_cast<int>(bounds.x * size_) - 1);
        const int y0 = std::max(0, static_cast<int>(bounds.y * size_) - 1);
        const int x1 = std::min(size_, static_cast<int>(bounds.z * size_) + 2);
        const int y1 = std::min(size_, static_cast<int>(bounds.w * size_) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                glm::vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
                // The distance, measured in pixels, becomes a ramp one pixel wide: 1 from half a
                // pixel inside, 0.5 on the edge, 0 from half a pixel outside.
                float coverage = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    Blend(x, y, shade(p), coverage);
                }
            }
        }
    }

    // Moves the buffer out, so nothing may be painted afterwards.
    std::vector<uint8_t> Take() { return std::move(pixels_); }

private:
    // Source-over blending with colours not premultiplied by alpha, hence the division by outA. An
    // opaque red at coverage 0.5 on an empty pixel keeps its full red and stores alpha 128, so
    // edges don't darken. The zero test avoids dividing by zero when both layers are transparent.
    void Blend(int x, int y, glm::vec4 color, float coverage) {
        uint8_t* px = &pixels_[(static_cast<size_t>(y) * size_ + x) * 4];
        const float a = color.a * coverage;
        const float dstA = px[3] / 255.0f;
        const float outA = a + dstA * (1.0f - a);
        for (int c = 0; c < 3; ++c) {
            float dst = px[c] / 255.0f;
            float out = outA > 0.0f ? (color[c] * a + dst * dstA * (1.0f - a)) / outA : 0.0f;
            px[c] = static_cast<uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        px[3] = static_cast<uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    int size_;
    std::vector<uint8_t> pixels_;
};

// Box from a centre and half-extents, in the corner order Fill expects.
glm::vec4 Around(glm::vec2 c, glm::vec2 r) {
    return {c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y};
}

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Zero on the outline but only approximate elsewhere: scaling by the smaller radius understates
// distances along the longer axis, which softens the edge there.
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
    glm::vec2 q = (p - c) / r;
    return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

// A leaf: an ellipse turned by `angle` radians around its base point.
float Leaf(glm::vec2 p, glm::vec2 base, float angle, glm::vec2 radii) {
    glm::vec2 d = p - base;
    float c = std::cos(angle), s = std::sin(angle);
    // Turns the point back by the angle so the ellipse can stay upright. With y down, its centre
    // at -radii.y puts the base at the bottom tip; angle 0 points up and positive angles lean
    // right.
    glm::vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
    return Ellipse(local, {0.0f, -radii.y}, radii);
}

float Ring(glm::vec2 p, glm::vec2 c, float r, float width) {
    return std::abs(glm::length(p - c) - r) - width;
}

} // namespace

std::shared_ptr<engine::Sprite> MakeLogoSprite(int size) {
    Painter paint(size);
    const glm::vec2 centre{0.5f, 0.56f};
    const float radius = 0.38f;

    // Soft shadow under the fruit.
    paint.Fill(
        Around({0.5f, 0.95f}, {0.3f, 0.035f}),
        [&](glm::vec2 p) {
            return Ellipse(p, {0.5f, 0.95f}, {0.3f, 0.035f});
        },
        [](glm::vec2) { return glm::vec4(0.0f, 0.0f, 0.0f, 0.25f); });
    // Body: a slightly squashed sphere, lit from the top left.
    paint.Fill(
        Around(centre, {radius * 1.05f, radius}),
        [&](glm::vec2 p) {
            return Ellipse(p, centre, {radius * 1.05f, radius});
        },
        [&](glm::vec2 p) {
            // Fades linearly from 1 at the highlight to 0 at a distance of 0.62; the body's centre
            // gets about 0.63.
            float light = glm::clamp(1.0f - glm::length(p - glm::vec2(0.36f, 0.38f)) / 0.62f, 0.0f, 1.0f);
            return glm::mix(glm::vec4(0.70f, 0.06f, 0.10f, 1), glm::vec4(1.0f, 0.30f, 0.24f, 1), light);
        });
    // Gloss.
    paint.Fill(
        Around({0.30f, 0.42f}, {0.2f, 0.2f}),
        [&](glm::vec2 p) {
            return Leaf(p, {0.30f, 0.50f}, -0.6f, {0.04f, 0.10f});
        },
        [](glm::vec2) { return glm::vec4(1.0f, 1.0f, 1.0f, 0.55f); });
    // Face: eyes with a shine, rosy cheeks and a wide smile.
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 eye{0.5f + side * 0.11f, 0.53f};
        paint.Fill(
            Around(eye, {0.05f, 0.065f}),
            [&](glm::vec2 p) {
                return Ellipse(p, eye, {0.045f, 0.06f});
            },
            [](glm::vec2) { return glm::vec4(0.12f, 0.05f, 0.08f, 1); });
        // The offset isn't mirrored by side, so both shines sit at the upper left, like the light
        // on the body.
        paint.Fill(
            Around(eye, {0.05f, 0.065f}),
            [&](glm::vec2 p) { return Circle(p, eye + glm::vec2(-0.015f, -0.022f), 0.016f); },
            [](glm::vec2) { return glm::vec4(1.0f); });
        paint.Fill(
            Around({0.5f + side * 0.2f, 0.64f}, {0.055f, 0.035f}),
            [&](glm::vec2 p) {
                return Ellipse(p, {0.5f + side * 0.2f, 0.64f}, {0.05f, 0.03f});
            },
            [](glm::vec2) { return glm::vec4(1.0f, 0.55f, 0.6f, 0.6f); });
    }
    paint.Fill(
        Around({0.5f, 0.6f}, {0.12f, 0.12f}),
        [&](glm::vec2 p) {
            // Lower half of a ring under the eyes.
            float ring = Ring(p, {0.5f, 0.6f}, 0.09f, 0.014f);
            // Above y = 0.61 the second term is positive, so taking the larger one cuts the ring
            // off there.
            return p.y < 0.61f ? std::max(ring, (0.61f - p.y)) : ring;
        },
        [](glm::vec2) { return glm::vec4(0.12f, 0.05f, 0.08f, 1); });
    // Crown of five leaves and a stem.
    const glm::vec2 crown{0.5f, 0.2f};
    for (int i = 0; i < 5; ++i) {
        // Angles run from -1.25 to 1.25 in steps of 0.625. The half turn added below points the
        // leaves downwards, fanned over the top of the fruit.
        float angle = -1.25f + i * 0.625f;
        paint.Fill(
            Around(crown, {0.25f, 0.25f}),
            [&](glm::vec2 p) {
                return Leaf(p, crown + glm::vec2(0, 0.02f), angle + 3.1416f, {0.045f, 0.1f});
            },
            [&](glm::vec2 p) {
                float shade = glm::clamp((p.y - 0.15f) / 0.2f, 0.0f, 1.0f);
                return glm::mix(glm::vec4(0.45f, 0.85f, 0.25f, 1), glm::vec4(0.16f, 0.55f, 0.16f, 1), shade);
            });
    }
    paint.Fill(
        Around(crown, {0.16f, 0.16f}),
        [&](glm::vec2 p) {
            return Leaf(p, crown, 0.25f, {0.02f, 0.07f});
        },
        [](glm::vec2) { return glm::vec4(0.30f, 0.55f, 0.15f, 1); });

    return engine::Sprite::FromPixels(size, size, paint.Take());
}

} // namespace content
