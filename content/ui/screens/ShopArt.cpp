/*
 * Paints the shop's cells and page dots in code, pixel by pixel. Shapes are described by signed
 * distances, negative inside and positive outside, and a shading function turns a point into a
 * colour. Paint averages several such points per pixel, which smooths the edges. Each finished
 * sprite is kept in a static array and returned again on later calls; the arrays have no lock, so
 * the first paintings must not overlap on two threads.
 */
#include "content/ui/screens/ShopArt.h"

#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace content {

namespace {

constexpr glm::ivec2 CELL_PIXELS{150, 140};
constexpr int SUPER = 3; // samples per pixel and axis

// Signed distance to a rounded box of half size `half` centred at the origin.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    // Shrinks the box by the radius, measures the distance to that smaller box and takes the
    // radius off again, which rounds the corners. With half size 10 x 10 and radius 2, the point
    // (13, 0) gives q = (5, -8) and the distance 5 - 2 = 3.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point between the two ends, which makes the ends round once a
    // thickness is subtracted. The ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Paints `shade` (point in pixels from the centre, y down -> straight RGBA) with supersampling.
std::shared_ptr<const engine::Sprite> Paint(glm::ivec2 size,
                                            const std::function<glm::vec4(glm::vec2)>& shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < SUPER; ++sy) {
                for (int sx = 0; sx < SUPER; ++sx) {
                    // Samples sit at the centres of a 3 x 3 grid within the pixel and are measured
                    // from the middle of the picture: 24 pixels across, they run from -11.83 to
                    // 11.83.
                    const glm::vec2 p(x + (sx + 0.5f) / SUPER - size.x * 0.5f,
                                      y + (sy + 0.5f) / SUPER - size.y * 0.5f);
                    const glm::vec4 c = shade(p);
                    // Colours are weighted by alpha, so that transparent samples don't darken the
                    // edge.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            }
            sum /= static_cast<float>(SUPER * SUPER);
            // Undoes the weighting. With 3 of 9 samples opaque red and the others clear, the mean
            // is red 1/3 and alpha 1/3, so the pixel is stored as full red at a third of the
            // opacity. Zero alpha is caught to avoid dividing by it.
            const glm::vec3 straight = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
            for (int k = 0; k < 3; ++k) {
                out[k] = static_cast<uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return engine::Sprite::FromPixels(size.x, size.y, std::move(rgba));
}

struct CellColours {
    glm::vec4 rim, top, bottom, mark;
};

// Blends by the upper colour's alpha but keeps the larger of the two alphas, so a faint gloss
// leaves an opaque cell opaque.
glm::vec4 Over(glm::vec4 below, glm::vec4 above) {
    return {glm::mix(glm::vec3(below), glm::vec3(above), above.a), std::max(below.a, above.a)};
}

} // namespace

std::shared_ptr<const engine::Sprite> ShopArt::CellSprite(Cell look) {
    static std::shared_ptr<const engine::Sprite> sprites[3];
    // The enum's value indexes both this array and the colour table below, so the table's rows
    // must follow the enum's order.
    std::shared_ptr<const engine::Sprite>& sprite = sprites[static_cast<int>(look)];
    if (sprite) {
        return sprite;
    }
    const CellColours colours[3] = {
        {{0.42f, 0.36f, 0.55f, 1},
         {0.80f, 0.77f, 0.88f, 1},
         {0.64f, 0.60f, 0.76f, 1},
         {0.35f, 0.30f, 0.48f, 1}},
        {{0.20f, 0.46f, 0.86f, 1}, {0.78f, 0.93f, 1.00f, 1}, {0.46f, 0.76f, 1.00f, 1}, {1, 1, 1, 0}},
        {{0.96f, 0.56f, 0.06f, 1},
         {1.00f, 0.95f, 0.52f, 1},
         {1.00f, 0.76f, 0.20f, 1},
         {0.22f, 0.70f, 0.20f, 1}},
    };
    const CellColours c = colours[static_cast<int>(look)];
    // Half of 150 x 140 less one pixel, 74 x 69, so the smoothed edge has room inside the picture.
    const glm::vec2 half = glm::vec2(CELL_PIXELS) * 0.5f - glm::vec2(1.0f);
    // Capturing by reference works because Paint calls the function before it returns and does not
    // keep it.
    sprite = Paint(CELL_PIXELS, [&](glm::vec2 p) {
        const float outer = RoundedBox(p, half, 22.0f);
        if (outer > 0.0f) {
            return glm::vec4(0.0f);
        }
        // Smaller than the outside and moved up by 3, so the rim is 7 pixels wide at the top and
        // sides but 13 at the bottom, like a raised key.
        const float inner = RoundedBox(p - glm::vec2(0, -3), half - glm::vec2(7.0f, 10.0f), 16.0f);
        if (inner > 0.0f) {
            return c.rim;
        }
        // Runs from 0 at the top edge (y -69) to 1 at the bottom edge (y 69).
        const float t = (p.y + half.y) / (2.0f * half.y);
        glm::vec4 colour = glm::mix(c.top, c.bottom, t);
        // A gloss over the upper part.
        if (p.y < -half.y * 0.35f && inner < -6.0f) {
            colour = Over(colour, {1, 1, 1, 0.18f});
        }
        if (look == Cell::LOCKED) {
            // A padlock: shackle ring above a rounded body with a keyhole.
            const float shackle =
                std::abs(glm::length(glm::vec2(p.x, std::min(p.y + 6.0f, 0.0f))) - 17.0f) - 5.0f;
            // Keeps the arc above y -6 and, below it, just the two legs, which lie 12 to 22 pixels
            // from the middle.
            const bool ringSide = p.y < -6.0f || std::abs(p.x) > 12.0f;
            const float body = RoundedBox(p - glm::vec2(0, 14), {28, 21}, 6.0f);
            const float hole =
                std::min(glm::length(p - glm::vec2(0, 10)) - 5.5f, Segment(p, {0, 10}, {0, 22}) - 2.5f);
            // Points in the keyhole fail both tests and keep the cell's own gradient, so the hole
            // looks cut through.
            if (body < 0.0f && hole > 0.0f) {
                colour = c.mark;
            } else if (shackle < 0.0f && ringSide && p.y < 4.0f && body > 0.0f) {
                colour = c.mark;
            }
        } else if (look == Cell::SELECTED) {
            // A tick badge in the top-right corner.
            const glm::vec2 badge = p - glm::vec2(half.x - 24.0f, -half.y + 24.0f);
            // The badge has a radius of 17 around (50, -45), inside the rim at the corner.
            const float disc = glm::length(badge) - 17.0f;
            if (disc < 0.0f) {
                const float tick =
                    std::min(Segment(badge, {-8, 0}, {-2, 7}), Segment(badge, {-2, 7}, {9, -7})) - 3.2f;
                colour = tick < 0.0f ? glm::vec4(1.0f) : c.mark;
            }
        }
        return colour;
    });
    return sprite;
}

std::shared_ptr<const engine::Sprite> ShopArt::DotSprite(bool active) {
    static std::shared_ptr<const engine::Sprite> sprites[2];
    std::shared_ptr<const engine::Sprite>& sprite = sprites[active ? 1 : 0];
    if (!sprite) {
        const glm::vec4 fill = active ? glm::vec4(1.0f, 0.78f, 0.16f, 1) : glm::vec4(0.78f, 0.74f, 0.86f, 1);
        const glm::vec4 rim = active ? glm::vec4(0.86f, 0.44f, 0.04f, 1) : glm::vec4(0.55f, 0.5f, 0.66f, 1);
        // The disc's radius of 11 leaves a pixel free at the picture's edge; the rim takes the
        // outer 2.5 pixels.
        sprite = Paint({24, 24}, [&](glm::vec2 p) {
            const float d = glm::length(p);
            return d > 11.0f ? glm::vec4(0.0f) : d > 8.5f ? rim : fill;
        });
    }
    return sprite;
}

} // namespace content
