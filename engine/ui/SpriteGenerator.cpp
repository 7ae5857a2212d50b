#include "engine/ui/SpriteGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
// No sample lies farther than this from its pixel's centre, and a distance
// field changes by at most the distance moved: a pixel whose centre is farther
// than this from an edge has all its samples on one side of it.
constexpr float HALF_DIAGONAL = 0.71f;

// Samples `shade` (position in pixels, y down; returns straight RGBA, alpha 0
// outside) on a 4x4 grid per pixel and averages in premultiplied space, so
// edges blend to transparent rather than to black. `uniform` (optional) tells
// from a pixel's centre that its samples average to the centre's shade: one
// sample then stands for the sixteen, which is most of a picture away from
// its edges.
std::shared_ptr<Sprite> Paint(int width, int height, const std::function<glm::vec4(glm::vec2)>& shade,
                              const std::function<bool(glm::vec2)>& uniform = nullptr) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    constexpr int GRID = 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum(0.0f);
            const glm::vec2 centre(x + 0.5f, y + 0.5f);
            const bool alike = uniform && uniform(centre);
            if (alike) {
                const glm::vec4 c = shade(centre);
                sum = glm::vec4(glm::vec3(c) * c.a, c.a) * static_cast<float>(GRID * GRID);
            }
            for (int sy = 0; !alike && sy < GRID; ++sy) {
                for (int sx = 0; sx < GRID; ++sx) {
                    const glm::vec2 p(x + (sx + 0.5f) / GRID, y + (sy + 0.5f) / GRID);
                    const glm::vec4 c = shade(p);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            }
            sum /= static_cast<float>(GRID * GRID);
            const glm::vec3 straight = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            uint8_t* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<uint8_t>(std::lround(std::clamp(straight[i], 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return Sprite::FromPixels(width, height, std::move(pixels));
}

glm::vec4 Shaded(glm::vec4 color, float factor) {
    return {glm::clamp(glm::vec3(color) * factor, 0.0f, 1.0f), color.a};
}

// Signed distance to a polygon (negative inside), for the star's rim.
float PolygonDistance(const std::vector<glm::vec2>& poly, glm::vec2 p) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[j];
        const glm::vec2 b = poly[i];
        const glm::vec2 e = b - a;
        const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::length(p - a - e * t));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

} // namespace

std::shared_ptr<Sprite> SpriteGenerator::Star(int size, glm::vec4 color, int points, float innerRatio) {
    points = std::max(points, 3);
    const float half = size * 0.5f;
    const float outer = half * 0.98f;
    const float inner = outer * std::clamp(innerRatio, 0.1f, 1.0f);
    std::vector<glm::vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = -PI / 2 + i * PI / points; // first tip straight up (y down)
        const float r = (i % 2 == 0) ? outer : inner;
        // Lower the star a little so it sits optically centred.
        poly.emplace_back(half + r * std::cos(angle), half * 1.06f + r * std::sin(angle));
    }
    const float rim = std::max(1.0f, size * 0.05f);
    const glm::vec4 rimColor = Shaded(color, 0.78f);
    return Paint(
        size, size,
        [&](glm::vec2 p) {
            const float d = PolygonDistance(poly, p);
            if (d > 0) {
                return glm::vec4(0.0f);
            }
            return d > -rim ? rimColor : color;
        },
        [&](glm::vec2 centre) {
            const float d = PolygonDistance(poly, centre);
            return std::abs(d) > HALF_DIAGONAL && std::abs(d + rim) > HALF_DIAGONAL;
        });
}

std::shared_ptr<Sprite> SpriteGenerator::Coin(int size) {
    const glm::vec4 rim{0.85f, 0.55f, 0.08f, 1.0f};
    const glm::vec4 face{1.0f, 0.8f, 0.2f, 1.0f};
    const glm::vec4 ring{0.93f, 0.66f, 0.12f, 1.0f};
    const glm::vec4 shine{1.0f, 0.95f, 0.7f, 1.0f};
    const float half = size * 0.5f;
    const float outer = half * 0.98f;
    return Paint(size, size, [&](glm::vec2 p) {
        const glm::vec2 c = p - glm::vec2(half);
        const float r = glm::length(c);
        if (r > outer) {
            return glm::vec4(0.0f);
        }
        if (r > outer * 0.84f) {
            return rim;
        }
        if (r > outer * 0.62f && r < outer * 0.7f) {
            return ring;
        }
        // A soft highlight at the top left.
        const glm::vec2 h = c - glm::vec2(-0.3f, -0.35f) * outer;
        if (glm::length(h * glm::vec2(1.0f, 1.8f)) < outer * 0.22f) {
            return shine;
        }
        return face;
    });
}

std::shared_ptr<Sprite> SpriteGenerator::Heart(int size, glm::vec4 color) {
    const float half = size * 0.5f;
    return Paint(size, size, [&](glm::vec2 p) {
        // The classic implicit heart (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y up.
        const float x = (p.x - half) / (half * 0.86f);
        const float y = -(p.y - half * 1.08f) / (half * 0.86f);
        const float a = x * x + y * y - 1.0f;
        return a * a * a - x * x * y * y * y <= 0.0f ? color : glm::vec4(0.0f);
    });
}

std::shared_ptr<Sprite> SpriteGenerator::RoundedGradient(int width, int height, float radius, glm::vec4 top,
                                                         glm::vec4 bottom) {
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    auto distance = [&](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - half) - half + r;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
    // Away from the edge a pixel's samples average to its centre's shade, the
    // gradient being linear (in premultiplied terms too while the alpha stays put).
    const bool linear = top.a == bottom.a;
    return Paint(
        width, height,
        [&](glm::vec2 p) {
            if (distance(p) > 0) {
                return glm::vec4(0.0f);
            }
            return glm::mix(top, bottom, std::clamp(p.y / std::max(1, height), 0.0f, 1.0f));
        },
        [&](glm::vec2 centre) {
            const float d = distance(centre);
            return d > HALF_DIAGONAL || (linear && d < -HALF_DIAGONAL);
        });
}

} // namespace engine
