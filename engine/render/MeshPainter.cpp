/*
 * Rasterises meshes in software into a square sprite with a transparent background. A first pass
 * over the parts turns the vertices into view space to find the bounds, which fix one scale and
 * centre for the picture. A second pass lights the vertices and fills the triangles into a depth
 * and a colour buffer with SAMPLES x SAMPLES entries per pixel. The last pass averages those
 * entries into RGBA bytes and adds the outline, using the depth buffer to tell covered samples
 * from empty ones.
 */
#include "engine/render/MeshPainter.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int SAMPLES = 3; // per pixel and axis

struct ShadedVertex {
    glm::vec3 p; // picture space: x right, y down, z towards the viewer
    glm::vec4 color;
};

float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

std::shared_ptr<Sprite> MeshPainter::Paint(const std::vector<Part>& parts, const Settings& settings) {
    const glm::mat3 turn = glm::mat3_cast(Transform::FromEuler(settings.viewEuler));
    // World to view: the inverse turn. The viewer looks along -z of view space.
    const glm::mat3 toView = glm::transpose(turn);
    const glm::vec3 light = glm::normalize(settings.toLight);

    // Starts inside out: without a single vertex lo.x stays above hi.x, which the test below takes
    // as nothing to paint.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Part& part : parts) {
        if (!part.mesh) {
            continue;
        }
        for (const Mesh::Vertex& v : part.mesh->vertices) {
            const glm::vec3 p = toView * glm::vec3(part.model * glm::vec4(v.position, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    const int size = settings.size;
    if (size <= 0 || lo.x > hi.x) {
        Log::Write("MeshPainter: nothing to paint");
        return nullptr;
    }
    const int grid = size * SAMPLES;
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // The larger of width and height sets the scale for both axes, which keeps the proportions.
    // With size 128 and margin 0.1 the grid is 384 samples wide and the object spans 307.2 of
    // them, leaving 38.4 on either side. The floor avoids a division by zero when the bounds
    // shrink to a point.
    const float scale = grid * (1.0f - 2.0f * settings.margin) / std::max(extent, 1e-6f);
    const glm::vec2 centre = (glm::vec2(lo) + glm::vec2(hi)) * 0.5f;

    // The lowest float marks a sample no triangle has reached; covered() below tests for the same
    // value.
    std::vector<float> depth(static_cast<size_t>(grid) * grid, -std::numeric_limits<float>::max());
    std::vector<glm::vec4> colour(depth.size(), glm::vec4(0.0f));
    std::vector<ShadedVertex> shaded;
    for (const Part& part : parts) {
        if (!part.mesh) {
            continue;
        }
        // The inverse transpose keeps normals perpendicular to their surface when the model matrix
        // scales the axes unequally. It can change their length, hence the normalize per vertex.
        const glm::mat3 normalToView = toView * glm::transpose(glm::inverse(glm::mat3(part.model)));
        shaded.clear();
        for (const Mesh::Vertex& v : part.mesh->vertices) {
            const glm::vec3 p = toView * glm::vec3(part.model * glm::vec4(v.position, 1.0f));
            const glm::vec3 n = glm::normalize(normalToView * v.normal);
            // Lets light reach past the edge of the lit side: a dot product of 1 gives 1, 0 still
            // gives about 0.26, and -0.35 or less gives 0.
            const float diffuse = std::max((glm::dot(n, light) + 0.35f) / 1.35f, 0.0f);
            // Zero where the surface faces the viewer, 0.25 at the silhouette. It is added after
            // the albedo, so it brightens black parts too.
            const float rim = std::pow(1.0f - std::max(n.z, 0.0f), 3.0f) * 0.25f;
            const glm::vec4 albedo = part.color * v.color;
            const glm::vec3 lit =
                glm::vec3(albedo) * (settings.ambient + (1.0f - settings.ambient) * diffuse) + rim;
            // y is flipped because picture rows run downward. z is left unscaled, as it only has
            // to order the samples by depth.
            shaded.push_back(
                {{(p.x - centre.x) * scale + grid * 0.5f, (centre.y - p.y) * scale + grid * 0.5f, p.z},
                 {glm::min(lit, glm::vec3(1.0f)), albedo.a}});
        }
        const std::vector<uint32_t>& indices = part.mesh->indices;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const ShadedVertex& a = shaded[indices[t]];
            const ShadedVertex& b = shaded[indices[t + 1]];
            const ShadedVertex& c = shaded[indices[t + 2]];
            // Twice the signed area. Dividing the edge values by it cancels the sign, so both
            // windings are filled and no face is culled.
            const float area = Edge(a.p, b.p, c.p);
            if (std::abs(area) < 1e-9f) {
                continue;
            }
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.x, b.p.x, c.p.x}))));
            const int x1 = std::min(grid - 1, static_cast<int>(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.y, b.p.y, c.p.y}))));
            const int y1 = std::min(grid - 1, static_cast<int>(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 s(x + 0.5f, y + 0.5f);
                    const float wa = Edge(b.p, c.p, s) / area;
                    const float wb = Edge(c.p, a.p, s) / area;
                    const float wc = 1.0f - wa - wb;
                    if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
                        continue;
                    }
                    const float z = wa * a.p.z + wb * b.p.z + wc * c.p.z;
                    const size_t i = static_cast<size_t>(y) * grid + x;
                    if (z > depth[i]) {
                        depth[i] = z;
                        colour[i] = wa * a.color + wb * b.color + wc * c.color;
                    }
                }
            }
        }
    }

    // Down to pixels; the outline goes where a covered sample borders an empty one.
    const int reach = SAMPLES; // one picture pixel
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    auto covered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < grid && y < grid &&
               depth[static_cast<size_t>(y) * grid + x] > -std::numeric_limits<float>::max();
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const int x = px * SAMPLES + sx, y = py * SAMPLES + sy;
                    glm::vec4 c(0.0f);
                    if (covered(x, y)) {
                        c = colour[static_cast<size_t>(y) * grid + x];
                        // A covered sample is opaque whatever alpha its vertices carried; partial
                        // alpha comes from the averaging and the outline.
                        c.a = 1.0f;
                    } else if (covered(x - reach, y) || covered(x + reach, y) || covered(x, y - reach) ||
                               covered(x, y + reach)) {
                        c = settings.outline;
                    }
                    // Premultiplied while summing, so edges blend to the right colour.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            }
            sum /= static_cast<float>(SAMPLES * SAMPLES);
            // Undoes the premultiplication: with five of nine samples white and four empty, each
            // channel of sum is 0.556, the colour returns to 1 and alpha is stored as 142.
            const glm::vec3 straight = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            for (int k = 0; k < 3; ++k) {
                out[k] = static_cast<uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return Sprite::FromPixels(size, size, std::move(rgba));
}

} // namespace engine
