#include "engine/render/MeshFactory.h"

#include "engine/core/Assert.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

using Vertex = Mesh::Vertex;

constexpr float TWO_PI = glm::two_pi<float>();

uint32_t AddVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color) {
    mesh.vertices.push_back({position, normal, color});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// Collapsed corners (poles, cone tips, cap centres) give zero-area triangles
// that cost time and shade nothing; leave them out.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = mesh.vertices[a].position;
    const glm::vec3& pb = mesh.vertices[b].position;
    const glm::vec3& pc = mesh.vertices[c].position;
    if (glm::length(glm::cross(pb - pa, pc - pa)) <= 1e-10f) {
        return;
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners counter-clockwise seen from the outside.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, bool flat) {
    if (flat) {
        mesh->MakeFlat();
    }
    mesh->RecalculateBounds();
    return mesh;
}

// A point of a revolved or extruded outline with its 2D normal.
struct ProfilePoint {
    glm::vec2 position;
    glm::vec2 normal;
};

glm::vec2 LeftNormal(const glm::vec2& from, const glm::vec2& to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    return length > 0.0f ? glm::vec2(-d.y, d.x) / length : glm::vec2(0.0f);
}

// Normals on the left of the walking direction. A point where the outline
// turns by more than the crease angle (or every point when not smooth) is
// split into two entries, one per side, so that corner stays sharp.
std::vector<ProfilePoint> ProfileNormals(const std::vector<glm::vec2>& points, bool closed, bool smooth,
                                         float creaseDegrees) {
    const float creaseCos = std::cos(glm::radians(creaseDegrees));
    const int n = static_cast<int>(points.size());
    std::vector<ProfilePoint> out;
    out.reserve(points.size() * 2);
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const glm::vec2 prev = hasPrev ? LeftNormal(points[(i + n - 1) % n], points[i]) : glm::vec2(0.0f);
        const glm::vec2 next = hasNext ? LeftNormal(points[i], points[(i + 1) % n]) : glm::vec2(0.0f);
        if (!hasPrev || !hasNext) {
            out.push_back({points[i], hasPrev ? prev : next});
        } else if (smooth && glm::dot(prev, next) >= creaseCos) {
            out.push_back({points[i], glm::normalize(prev + next)});
        } else {
            out.push_back({points[i], prev});
            out.push_back({points[i], next});
        }
    }
    return out;
}

// Revolves rows given as (distance from the axis, height), listed top to
// bottom, into rings of segments + 1 vertices (the seam is doubled so each
// ring closes). Consecutive rows at the same point are a crease: no faces
// between them.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& rows, int segments, const glm::vec4& color) {
    FRUTTY_ASSERT(segments >= 3, "a revolved shape needs at least 3 segments");
    const int columns = segments + 1;
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.reserve(mesh.vertices.size() + rows.size() * columns);
    for (const ProfilePoint& row : rows) {
        // On the axis every column is the same point; give each the normal of
        // the middle of the faces it closes so a cone tip shades evenly.
        const bool onAxis = row.position.x <= 1e-5f;
        const float shift = onAxis ? 0.5f : 0.0f;
        // Exactly on the axis, so the faces meeting there collapse and drop out
        // instead of leaving slivers with random normals.
        const float radius = onAxis ? 0.0f : row.position.x;
        for (int j = 0; j < columns; ++j) {
            const float angle = TWO_PI * (static_cast<float>(j) + shift) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            const glm::vec3 position(radius * c, row.position.y, radius * s);
            const glm::vec3 normal =
                glm::normalize(glm::vec3(row.normal.x * c, row.normal.y, row.normal.x * s));
            AddVertex(mesh, position, normal, color);
        }
    }
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (glm::length(rows[i].position - rows[i + 1].position) <= 1e-6f) {
            continue;
        }
        const uint32_t top = first + static_cast<uint32_t>(i * columns);
        const uint32_t bottom = top + static_cast<uint32_t>(columns);
        for (int j = 0; j < segments; ++j) {
            AddQuad(mesh, top + j, top + j + 1, bottom + j + 1, bottom + j);
        }
    }
}

// A rounded ball end at a pole is smooth only if its normal there is the axis;
// a pointed tip keeps the normal of its slope.
void SnapPoleNormals(std::vector<ProfilePoint>& rows) {
    for (ProfilePoint& row : rows) {
        if (row.position.x <= 1e-5f && std::abs(row.normal.y) > std::cos(glm::radians(45.0f))) {
            row.normal = glm::vec2(0.0f, row.normal.y > 0.0f ? 1.0f : -1.0f);
        }
    }
}

// One face of a box, a grid over the coordinates `us` x `vs` along the axes
// u and v (cross(u, v) = n) at distance `half` . n from the centre. With a
// bevel radius the grid is pushed onto the rounded surface.
void AddBoxFace(Mesh& mesh, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v, const glm::vec3& half,
                const std::vector<float>& us, const std::vector<float>& vs, float radius,
                const glm::vec4& color) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    const float depth = std::abs(glm::dot(half, n));
    const glm::vec3 inner = half - glm::vec3(radius);
    for (float cv : vs) {
        for (float cu : us) {
            const glm::vec3 p = n * depth + u * cu + v * cv;
            if (radius <= 0.0f) {
                AddVertex(mesh, p, n, color);
                continue;
            }
            const glm::vec3 core = glm::clamp(p, -inner, inner);
            const glm::vec3 out = glm::normalize(p - core);
            AddVertex(mesh, core + out * radius, out, color);
        }
    }
    const auto width = static_cast<uint32_t>(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (uint32_t i = 0; i + 1 < width; ++i) {
            const uint32_t a = first + j * width + i;
            AddQuad(mesh, a, a + 1, a + 1 + width, a + width);
        }
    }
}

// Grid coordinates across one box side: the two edges, and inside each
// rounded edge points at equal angles (the rounded edge spans 45 degrees of
// each of the two faces it joins).
std::vector<float> BevelCoordinates(float half, float radius, int segments) {
    if (radius <= 0.0f) {
        return {-half, half};
    }
    std::vector<float> out;
    for (int k = segments; k >= 0; --k) {
        out.push_back(-half + radius - radius * std::tan(glm::radians(45.0f) * k / segments));
    }
    for (int k = 0; k <= segments; ++k) {
        out.push_back(half - radius + radius * std::tan(glm::radians(45.0f) * k / segments));
    }
    return out;
}

float SignedArea(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Ear clipping of a simple counter-clockwise polygon into corner index triples.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<uint32_t> remaining(polygon.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = static_cast<uint32_t>(i);
    }
    std::vector<uint32_t> out;
    size_t misses = 0;
    size_t i = 0;
    while (remaining.size() > 3) {
        const size_t count = remaining.size();
        const uint32_t ia = remaining[(i + count - 1) % count];
        const uint32_t ib = remaining[i % count];
        const uint32_t ic = remaining[(i + 1) % count];
        const glm::vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
        bool ear = Cross2(b - a, c - b) > 0.0f;
        for (size_t k = 0; ear && k < count; ++k) {
            const uint32_t ip = remaining[k];
            if (ip == ia || ip == ib || ip == ic) {
                continue;
            }
            const glm::vec2& p = polygon[ip];
            ear = !(Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f &&
                    Cross2(a - c, p - c) >= 0.0f);
        }
        // A self-touching or degenerate outline may have no ear left; clip anyway
        // rather than loop forever, the shape is wrong either way.
        if (ear || misses > count) {
            out.insert(out.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % count));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
    }
    if (remaining.size() == 3) {
        out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
    }
    return out;
}

} // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    return Box(BoxDef{.size = size});
}

std::shared_ptr<Mesh> MeshFactory::Box(const BoxDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 half = def.size * 0.5f;
    const float radius = std::clamp(def.bevel, 0.0f, std::min({half.x, half.y, half.z}));
    const int segments = std::max(1, def.bevelSegments);
    const std::vector<float> xs = BevelCoordinates(half.x, radius, segments);
    const std::vector<float> ys = BevelCoordinates(half.y, radius, segments);
    const std::vector<float> zs = BevelCoordinates(half.z, radius, segments);
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    AddBoxFace(*mesh, x, y, z, half, ys, zs, radius, def.color);
    AddBoxFace(*mesh, -x, z, y, half, zs, ys, radius, def.color);
    AddBoxFace(*mesh, y, z, x, half, zs, xs, radius, def.color);
    AddBoxFace(*mesh, -y, x, z, half, xs, zs, radius, def.color);
    AddBoxFace(*mesh, z, x, y, half, xs, ys, radius, def.color);
    AddBoxFace(*mesh, -z, y, x, half, ys, xs, radius, def.color);
    return Finish(std::move(mesh), def.flat && radius > 0.0f);
}

std::shared_ptr<Mesh> MeshFactory::Plane(const PlaneDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const int steps = std::max(1, def.subdivisions);
    std::vector<float> xs, zs;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps - 0.5f;
        xs.push_back(t * def.size.x);
        zs.push_back(t * def.size.y);
    }
    AddBoxFace(*mesh, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, glm::vec3(0.0f), zs, xs, 0.0f, def.color);
    return Finish(std::move(mesh), false);
}

std::shared_ptr<Mesh> MeshFactory::UvSphere(const SphereDef& def) {
    FRUTTY_ASSERT(def.rings >= 2, "a sphere needs at least 2 rings");
    auto mesh = std::make_shared<Mesh>();
    std::vector<ProfilePoint> rows;
    for (int i = 0; i <= def.rings; ++i) {
        const float theta = glm::pi<float>() * i / def.rings;
        const glm::vec2 n(std::sin(theta), std::cos(theta));
        rows.push_back({n * def.radius, n});
    }
    Revolve(*mesh, rows, def.segments, def.color);
    return Finish(std::move(mesh), def.flat);
}

std::shared_ptr<Mesh> MeshFactory::Icosphere(const IcosphereDef& def) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : points) {
        p = glm::normalize(p);
    }
    std::vector<uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                   4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                   6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int level = 0; level < def.subdivisions; ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            const auto key = std::minmax(a, b);
            auto [it, inserted] = midpoints.try_emplace(key, static_cast<uint32_t>(points.size()));
            if (inserted) {
                points.push_back(glm::normalize(points[a] + points[b]));
            }
            return it->second;
        };
        std::vector<uint32_t> finer;
        finer.reserve(faces.size() * 4);
        for (size_t i = 0; i < faces.size(); i += 3) {
            const uint32_t a = faces[i], b = faces[i + 1], c = faces[i + 2];
            const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        faces = std::move(finer);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.reserve(points.size());
    for (const glm::vec3& p : points) {
        AddVertex(*mesh, p * def.radius, p, def.color);
    }
    mesh->indices = std::move(faces);
    return Finish(std::move(mesh), def.flat);
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(const CylinderDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const float bottom = def.radius;
    const float top = def.topRadius < 0.0f ? def.radius : def.topRadius;
    const float h = def.height * 0.5f;
    // The side slope's normal in the (radius, height) plane.
    const glm::vec2 side = glm::normalize(glm::vec2(def.height, bottom - top));
    std::vector<ProfilePoint> rows;
    if (def.capTop && top > 0.0f) {
        rows.push_back({{0.0f, h}, {0, 1}});
        rows.push_back({{top, h}, {0, 1}});
    }
    rows.push_back({{top, h}, side});
    rows.push_back({{bottom, -h}, side});
    if (def.capBottom && bottom > 0.0f) {
        rows.push_back({{bottom, -h}, {0, -1}});
        rows.push_back({{0.0f, -h}, {0, -1}});
    }
    Revolve(*mesh, rows, def.segments, def.color);
    return Finish(std::move(mesh), !def.smooth);
}

std::shared_ptr<Mesh> MeshFactory::Cone(const ConeDef& def) {
    return Cylinder({.radius = def.radius,
                     .topRadius = 0.0f,
                     .height = def.height,
                     .segments = def.segments,
                     .capTop = false,
                     .capBottom = def.capBottom,
                     .smooth = def.smooth,
                     .color = def.color});
}

std::shared_ptr<Mesh> MeshFactory::Capsule(const CapsuleDef& def) {
    FRUTTY_ASSERT(def.capRings >= 1, "a capsule needs at least one ring per end");
    auto mesh = std::make_shared<Mesh>();
    const float body = std::max(0.0f, def.height * 0.5f - def.radius);
    std::vector<ProfilePoint> rows;
    // Top half sphere down to its equator, then the bottom one from its equator:
    // the two equator rows make the straight body between them.
    for (int end = 0; end < 2; ++end) {
        const float offset = end == 0 ? body : -body;
        for (int i = 0; i <= def.capRings; ++i) {
            const float theta =
                glm::half_pi<float>() * (static_cast<float>(i + end * def.capRings) / def.capRings);
            const glm::vec2 n(std::sin(theta), std::cos(theta));
            rows.push_back({n * def.radius + glm::vec2(0.0f, offset), n});
        }
    }
    Revolve(*mesh, rows, def.segments, def.color);
    return Finish(std::move(mesh), false);
}

std::shared_ptr<Mesh> MeshFactory::Torus(const TorusDef& def) {
    FRUTTY_ASSERT(def.segments >= 3 && def.tubeSegments >= 3, "a torus needs at least 3 segments each way");
    auto mesh = std::make_shared<Mesh>();
    const int columns = def.segments + 1;
    for (int i = 0; i <= def.tubeSegments; ++i) {
        const float theta = TWO_PI * i / def.tubeSegments;
        for (int j = 0; j < columns; ++j) {
            const float phi = TWO_PI * j / def.segments;
            const glm::vec3 n(std::cos(theta) * std::cos(phi), std::sin(theta),
                              std::cos(theta) * std::sin(phi));
            const glm::vec3 centre(def.radius * std::cos(phi), 0.0f, def.radius * std::sin(phi));
            AddVertex(*mesh, centre + n * def.tubeRadius, n, def.color);
        }
    }
    for (int i = 0; i < def.tubeSegments; ++i) {
        for (int j = 0; j < def.segments; ++j) {
            const auto a = static_cast<uint32_t>(i * columns + j);
            const auto below = a + static_cast<uint32_t>(columns);
            AddQuad(*mesh, a, below, below + 1, a + 1);
        }
    }
    return Finish(std::move(mesh), def.flat);
}

std::shared_ptr<Mesh> MeshFactory::Lathe(const LatheDef& def) {
    FRUTTY_ASSERT(def.profile.size() >= 2, "a lathe profile needs at least two points");
    std::vector<glm::vec2> profile = def.profile;
    for (glm::vec2& p : profile) {
        p.x = std::max(0.0f, p.x);
    }
    // Closed along the axis, a top-to-bottom profile runs clockwise; turn one
    // given the other way round so the normals face out.
    float area = profile.back().x * profile.back().y - profile.front().x * profile.front().y;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        area += Cross2(profile[i], profile[i + 1]);
    }
    if (area > 0.0f) {
        std::reverse(profile.begin(), profile.end());
    }
    std::vector<ProfilePoint> rows = ProfileNormals(profile, false, def.smooth, def.creaseDegrees);
    if (def.smooth) {
        SnapPoleNormals(rows);
    }
    auto mesh = std::make_shared<Mesh>();
    Revolve(*mesh, rows, def.segments, def.color);
    return Finish(std::move(mesh), !def.smooth);
}

std::shared_ptr<Mesh> MeshFactory::Extrusion(const ExtrusionDef& def) {
    FRUTTY_ASSERT(def.outline.size() >= 3, "an extrusion outline needs at least three points");
    std::vector<glm::vec2> outline = def.outline;
    if (SignedArea(outline) < 0.0f) {
        std::reverse(outline.begin(), outline.end());
    }
    auto mesh = std::make_shared<Mesh>();
    const float h = def.depth * 0.5f;
    if (def.caps) {
        const std::vector<uint32_t> triangles = Triangulate(outline);
        for (int side = 0; side < 2; ++side) {
            const float z = side == 0 ? h : -h;
            const auto first = static_cast<uint32_t>(mesh->vertices.size());
            for (const glm::vec2& p : outline) {
                AddVertex(*mesh, {p, z}, {0, 0, side == 0 ? 1 : -1}, def.color);
            }
            for (size_t i = 0; i < triangles.size(); i += 3) {
                if (side == 0) {
                    AddTriangle(*mesh, first + triangles[i], first + triangles[i + 1],
                                first + triangles[i + 2]);
                } else {
                    AddTriangle(*mesh, first + triangles[i], first + triangles[i + 2],
                                first + triangles[i + 1]);
                }
            }
        }
    }
    // Walked clockwise, the outside is on the left, as ProfileNormals expects.
    std::reverse(outline.begin(), outline.end());
    const std::vector<ProfilePoint> ring = ProfileNormals(outline, true, def.smoothSides, def.creaseDegrees);
    const auto first = static_cast<uint32_t>(mesh->vertices.size());
    for (const ProfilePoint& p : ring) {
        AddVertex(*mesh, {p.position, h}, {p.normal, 0.0f}, def.color);
        AddVertex(*mesh, {p.position, -h}, {p.normal, 0.0f}, def.color);
    }
    const auto count = static_cast<uint32_t>(ring.size());
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t next = (i + 1) % count;
        if (ring[i].position == ring[next].position) {
            continue;
        }
        const uint32_t a = first + 2 * i, b = first + 2 * next;
        AddQuad(*mesh, a, b, b + 1, a + 1);
    }
    return Finish(std::move(mesh), false);
}

} // namespace engine
