/*
 * Builds each frutty's mesh in code and hands out one shared copy per type. A request goes through
 * a cache to a switch, which picks the function for that type; that function makes simple solids,
 * places and colours them through a MeshComposer, and returns the finished result. Bodies with a
 * gradient or pattern get their vertex colours first and are then added in white, so that the
 * composer's colour leaves them as they are. Sizes and positions are in the frutty's local units,
 * with y up and +z to the front.
 */
#include "content/throwables/FruttyMeshes.h"

#include "content/throwables/MeshComposer.h"
#include "engine/core/Assert.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>
#include <vector>

namespace content {

namespace {

using engine::Mesh;
using engine::MeshFactory;
using game::Frutty;
using MeshPtr = std::shared_ptr<Mesh>;

constexpr float PI = glm::pi<float>();

// Colours of the greens and browns every frutty shares.
constexpr glm::vec4 LEAF{0.30f, 0.72f, 0.22f, 1};
constexpr glm::vec4 DARK_LEAF{0.20f, 0.52f, 0.16f, 1};
constexpr glm::vec4 STEM{0.42f, 0.28f, 0.14f, 1};

// ---- shape helpers ----

MeshPtr Ball(int segments = 18, int rings = 12) {
    // The radius is 1, so the scale given when the ball is added is its half-size on each axis. A
    // scale of {0.03, 0.008, 0.07} makes a thin, long leaf.
    return MeshFactory::UvSphere({.radius = 1.0f, .segments = segments, .rings = rings});
}

// Blends vertex colours over the mesh's height: the first stop at the bottom, the last at the top.
void TintByHeight(Mesh& mesh, const std::vector<glm::vec4>& stops) {
    // The gradient is measured from the bounds, so they have to match the current vertices. At
    // least two stops are needed, because the index below is limited to size - 2, which would wrap
    // around for a single stop.
    mesh.RecalculateBounds();
    const float low = mesh.BoundsMin().y, high = mesh.BoundsMax().y;
    for (Mesh::Vertex& v : mesh.vertices) {
        // The small minimum keeps a completely flat mesh from dividing by zero; all its vertices
        // then take the first stop.
        const float t = glm::clamp((v.position.y - low) / std::max(high - low, 1e-5f), 0.0f, 1.0f);
        const float scaled = t * static_cast<float>(stops.size() - 1);
        // With three stops, a vertex at t = 0.75 gives scaled = 1.5, so i = 1 and the colour is
        // halfway between stops 1 and 2. At t = 1 the limit holds i at 1 with a blend of 1, which
        // is the last stop, instead of reading past the end.
        const auto i = std::min(static_cast<size_t>(scaled), stops.size() - 2);
        v.color = glm::mix(stops[i], stops[i + 1], scaled - static_cast<float>(i));
    }
}

// A star lying in the xy plane (extrude it, then turn it flat): calyxes and leaf rosettes.
std::vector<glm::vec2> Star(int points, float outer, float inner) {
    // Corners alternate between the outer and inner radius, starting with an outer one at the top.
    // Five points give ten corners, 36 degrees apart.
    std::vector<glm::vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float a = PI * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back({r * std::sin(a), r * std::cos(a)});
    }
    return outline;
}

// The star stands upright in the xy plane, so callers turn it 90 degrees about x to lay it on top
// of a fruit.
MeshPtr Calyx(int points, float outer, float inner) {
    return MeshFactory::Extrusion({.outline = Star(points, outer, inner), .depth = 0.018f});
}

// A round tube along `path` with one radius per point, capped at both ends.
MeshPtr Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int sides) {
    // Neighbouring points must also differ, and so must the points on either side of an inner one,
    // since the directions between them are normalised.
    FRUTTY_ASSERT(path.size() >= 2 && path.size() == radii.size(), "a tube needs one radius per path point");
    auto mesh = std::make_shared<Mesh>();
    const int n = static_cast<int>(path.size());
    glm::vec3 tangent = glm::normalize(path[1] - path[0]);
    // Any start direction will do as long as it isn't parallel to the path. A path that sets off
    // nearly vertically, like the front cherry stalk with a y of about 0.91, takes the x axis
    // instead of y.
    glm::vec3 normal = std::abs(tangent.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    for (int i = 0; i < n; ++i) {
        // Inner points use the direction from the previous to the next point, which tilts each
        // ring halfway into the bend. The clamped indices make this a one-sided difference at both
        // ends.
        tangent = glm::normalize(path[std::min(i + 1, n - 1)] - path[std::max(i - 1, 0)]);
        // Removing the part along the new tangent keeps the ring square to the path, and starting
        // from the previous normal keeps successive rings from twisting against each other. It
        // fails if the path turns so sharply that the tangent lines up with the old normal.
        normal = glm::normalize(normal - glm::dot(normal, tangent) * tangent); // carried along the path
        const glm::vec3 binormal = glm::cross(tangent, normal);
        for (int s = 0; s < sides; ++s) {
            const float a = 2.0f * PI * static_cast<float>(s) / sides;
            // A unit vector, as normal and binormal are perpendicular and of length 1. It
            // therefore serves both as the offset direction and as the vertex normal; the normal
            // ignores any taper.
            const glm::vec3 dir = std::cos(a) * normal + std::sin(a) * binormal;
            mesh->vertices.push_back({path[i] + dir * radii[i], dir, glm::vec4(1.0f)});
        }
    }
    // The modulo joins the last side to the first: with 6 sides, ring(2, 6) is vertex 12, the same
    // as ring(2, 0).
    auto ring = [sides](int i, int s) { return static_cast<uint32_t>(i * sides + (s % sides)); };
    for (int i = 0; i + 1 < n; ++i) {
        for (int s = 0; s < sides; ++s) {
            // Two triangles per side, both wound counterclockwise when seen from outside. Swapping
            // two indices would turn the face inwards.
            mesh->indices.insert(mesh->indices.end(), {ring(i, s), ring(i, s + 1), ring(i + 1, s)});
            mesh->indices.insert(mesh->indices.end(), {ring(i, s + 1), ring(i + 1, s + 1), ring(i + 1, s)});
        }
    }
    // Each cap is a fan around an extra centre vertex whose normal points out of the tube. The rim
    // vertices are shared with the sides. The two ends look in opposite directions, so their fans
    // run in opposite order to both face outwards.
    for (int end = 0; end < 2; ++end) {
        const int i = end == 0 ? 0 : n - 1;
        const glm::vec3 t = glm::normalize(end == 0 ? path[0] - path[1] : path[n - 1] - path[n - 2]);
        const auto centre = static_cast<uint32_t>(mesh->vertices.size());
        mesh->vertices.push_back({path[i], t, glm::vec4(1.0f)});
        for (int s = 0; s < sides; ++s) {
            if (end == 0) {
                mesh->indices.insert(mesh->indices.end(), {centre, ring(i, s + 1), ring(i, s)});
            } else {
                mesh->indices.insert(mesh->indices.end(), {centre, ring(i, s), ring(i, s + 1)});
            }
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

// A stalk with a leaf beside it, on top of a frutty whose top is at `top`.
void StalkAndLeaf(MeshComposer& out, const glm::vec3& top, float size, float leafTurn = 35.0f) {
    out.Add(
        MeshFactory::Cylinder({.radius = 0.016f, .topRadius = 0.012f, .height = 0.09f, .segments = 6}),
        {.position = top + glm::vec3(0, 0.035f, 0) * size, .rotation = {0, 0, -12}, .scale = glm::vec3(size)},
        STEM);
    out.Add(Ball(10, 6),
            {.position = top + glm::vec3(0.045f, 0.03f, 0.01f) * size,
             .rotation = {-20, leafTurn, -35},
             .scale = glm::vec3(0.03f, 0.008f, 0.07f) * size * 1.4f},
            LEAF);
}

// ---- the frutties ----

MeshPtr Tomato() {
    // Profile points are pairs of radius and height, and a radius of 0 at both ends closes the
    // body. The last point, at 0.125, lies below the 0.14 rim before it, which leaves a shallow
    // hollow under the calyx.
    auto body = MeshFactory::Lathe({.profile = {{0, -0.14f},
                                                {0.1f, -0.135f},
                                                {0.17f, -0.09f},
                                                {0.2f, -0.01f},
                                                {0.19f, 0.07f},
                                                {0.15f, 0.12f},
                                                {0.07f, 0.14f},
                                                {0, 0.125f}},
                                    .segments = 20});
    return MeshComposer()
        .Add(body, {}, {0.93f, 0.18f, 0.15f, 1})
        .Add(Calyx(5, 0.1f, 0.035f), {.position = {0, 0.137f, 0}, .rotation = {90, 0, 0}}, DARK_LEAF)
        .Add(MeshFactory::Cylinder({.radius = 0.018f, .height = 0.06f, .segments = 6}),
             {.position = {0, 0.17f, 0}}, DARK_LEAF)
        .Finish();
}

MeshPtr Apple() {
    auto body = MeshFactory::Lathe({.profile = {{0, -0.15f},
                                                {0.07f, -0.17f},
                                                {0.14f, -0.14f},
                                                {0.19f, -0.06f},
                                                {0.2f, 0.03f},
                                                {0.18f, 0.11f},
                                                {0.12f, 0.16f},
                                                {0.05f, 0.15f},
                                                {0, 0.11f}},
                                    .segments = 20});
    // The stops are spread over the body's own height, -0.17 to 0.16, so the middle colour lies
    // near y = 0.
    TintByHeight(*body, {{1.0f, 0.62f, 0.22f, 1}, {0.88f, 0.14f, 0.16f, 1}, {0.82f, 0.10f, 0.14f, 1}});
    MeshComposer apple;
    apple.Add(body, {}, glm::vec4(1.0f));
    // The hollow's floor is at 0.11 and its rim at 0.16, so a top of 0.12 sets the stalk inside
    // the hollow rather than on the rim.
    StalkAndLeaf(apple, {0, 0.12f, 0}, 1.0f);
    return apple.Finish();
}

MeshPtr Lemon() {
    auto body = MeshFactory::Lathe({.profile = {{0, -0.23f},
                                                {0.03f, -0.2f},
                                                {0.1f, -0.15f},
                                                {0.14f, -0.05f},
                                                {0.145f, 0.05f},
                                                {0.1f, 0.15f},
                                                {0.03f, 0.2f},
                                                {0, 0.23f}},
                                    .segments = 16});
    // The body is modelled upright and laid on its side, 10 degrees short of level. This moves its
    // upper tip from (0, 0.23) to about (-0.23, 0.04), which is why the leaf sits at the left.
    return MeshComposer()
        .Add(body, {.rotation = {0, 0, 80}}, {1.0f, 0.87f, 0.18f, 1})
        .Add(Ball(10, 6),
             {.position = {-0.2f, 0.07f, 0}, .rotation = {0, 20, 30}, .scale = {0.02f, 0.06f, 0.006f}}, LEAF)
        .Finish();
}

MeshPtr Apricot() {
    auto body = Ball();
    // Tinting works on the unit ball; the later squash moves the colours along with the vertices,
    // so the gradient still spans the whole fruit.
    TintByHeight(*body, {{1.0f, 0.75f, 0.28f, 1}, {1.0f, 0.6f, 0.22f, 1}, {0.98f, 0.42f, 0.2f, 1}});
    MeshComposer apricot;
    apricot.Add(body, {.scale = {0.18f, 0.17f, 0.17f}}, glm::vec4(1.0f))
        .Add(MeshFactory::Torus({.radius = 0.1f, .tubeRadius = 0.012f, .segments = 16, .tubeSegments = 4}),
             {.position = {-0.08f, 0.04f, 0}, .rotation = {0, 0, 70}, .scale = {1, 1, 1.2f}},
             {0.93f, 0.5f, 0.2f, 1});
    StalkAndLeaf(apricot, {0, 0.16f, 0}, 0.8f);
    return apricot.Finish();
}

MeshPtr Banana() {
    std::vector<glm::vec3> path;
    std::vector<float> radii;
    constexpr int STEPS = 14;
    for (int i = 0; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        const float a = glm::radians(210.0f + 120.0f * t);
        // The centre line is a 120 degree arc of a circle of radius 0.3 around (0, 0.2). It dips
        // to y = -0.1 in the middle and rises to y = 0.05 at x = -0.26 and 0.26, which gives the
        // upward curve.
        path.push_back({0.3f * std::cos(a), 0.2f + 0.3f * std::sin(a), 0});
        radii.push_back(0.016f + 0.062f * std::pow(std::sin(PI * t), 0.6f));
    }
    auto body = Tube(path, radii, 6);
    return MeshComposer()
        .Add(body, {}, {1.0f, 0.88f, 0.25f, 1})
        .Add(MeshFactory::Cylinder({.radius = 0.02f, .height = 0.07f, .segments = 6}),
             {.position = path.back() + glm::vec3(0.02f, 0.03f, 0), .rotation = {0, 0, -35}}, STEM)
        .Add(Ball(8, 5), {.position = path.front(), .scale = glm::vec3(0.022f)}, {0.3f, 0.2f, 0.1f, 1})
        .Finish();
}

MeshPtr Carrot() {
    auto body = MeshFactory::Lathe({.profile = {{0, -0.26f},
                                                {0.025f, -0.2f},
                                                {0.055f, -0.1f},
                                                {0.08f, 0.0f},
                                                {0.095f, 0.1f},
                                                {0.09f, 0.16f},
                                                {0.05f, 0.19f},
                                                {0, 0.195f}},
                                    .segments = 12,
                                    .smooth = false});
    MeshComposer carrot;
    carrot.Add(body, {}, {1.0f, 0.5f, 0.1f, 1});
    // Position and rotation both follow the tilt, so the leaves fan out: a tilt of 28 leans a leaf
    // to the left and also moves it to x = -0.05. The comparison with 0 is exact because the
    // values are literals.
    for (float tilt : {-28.0f, 0.0f, 28.0f}) {
        carrot.Add(Ball(8, 6),
                   {.position = {tilt * -0.0018f, 0.28f, 0},
                    .rotation = {0, 0, tilt},
                    .scale = {0.022f, 0.1f, 0.012f}},
                   tilt == 0.0f ? LEAF : DARK_LEAF);
    }
    return carrot.Finish();
}

MeshPtr Cherry() {
    const glm::vec4 red{0.82f, 0.05f, 0.14f, 1};
    const glm::vec3 front{0.06f, -0.06f, 0.06f}, back{-0.08f, -0.04f, -0.05f}, knot{0.0f, 0.2f, 0};
    // Both stalks end at `knot`, where they meet. Raising the midpoint by 0.02 gives each a slight
    // bow.
    auto stalk = [&](const glm::vec3& from) {
        return Tube({from, glm::mix(from, knot, 0.5f) + glm::vec3(0, 0.02f, 0), knot},
                    {0.011f, 0.01f, 0.008f}, 5);
    };
    return MeshComposer()
        .Add(Ball(), {.position = front, .scale = glm::vec3(0.12f)}, red)
        .Add(Ball(), {.position = back, .scale = glm::vec3(0.11f)}, red * 0.85f)
        .Add(stalk(front + glm::vec3(0, 0.11f, 0)), {}, STEM)
        .Add(stalk(back + glm::vec3(0, 0.1f, 0)), {}, STEM)
        .Add(Ball(10, 6),
             {.position = knot + glm::vec3(0.05f, 0.01f, 0),
              .rotation = {0, 20, -30},
              .scale = {0.028f, 0.007f, 0.065f}},
             LEAF)
        .Finish();
}

MeshPtr Coconut() {
    MeshComposer coconut;
    coconut.Add(MeshFactory::Icosphere({.radius = 0.3f, .subdivisions = 1}), {.scale = {1, 0.95f, 1}},
                {0.48f, 0.3f, 0.15f, 1});
    for (int i = 0; i < 3; ++i) {
        // Three dark spots, 120 degrees apart around the top, each leaning about 14 degrees from
        // vertical. Their centres are just inside the shell, so only the outer part of each ball
        // stands out.
        const float a = glm::radians(120.0f * i);
        const glm::vec3 dir = glm::normalize(glm::vec3(0.25f * std::sin(a), 1.0f, 0.25f * std::cos(a)));
        coconut.Add(Ball(8, 6), {.position = dir * 0.28f, .scale = glm::vec3(0.035f)},
                    {0.2f, 0.12f, 0.06f, 1});
    }
    return coconut.Finish();
}

MeshPtr Mango() {
    auto body = Ball();
    // Tinted before the 12 degree tilt, so the gradient leans with the fruit instead of staying
    // level.
    TintByHeight(*body, {{0.35f, 0.68f, 0.2f, 1}, {1.0f, 0.78f, 0.2f, 1}, {1.0f, 0.4f, 0.2f, 1}});
    MeshComposer mango;
    mango.Add(body, {.rotation = {0, 0, 12}, .scale = {0.24f, 0.31f, 0.21f}}, glm::vec4(1.0f));
    // The tilt moves the body's top to about (-0.06, 0.30); the stalk is placed there, slightly
    // sunk in.
    StalkAndLeaf(mango, {-0.06f, 0.29f, 0}, 1.6f);
    return mango.Finish();
}

MeshPtr Melon() {
    auto body = Ball(36, 16);
    for (Mesh::Vertex& v : body->vertices) {
        const float angle = std::atan2(v.position.x, v.position.z);
        // Nine stripes go around the melon, and a whole number is needed for the pattern to meet
        // itself where atan2 jumps from pi to -pi. The y term slants them by about 25 degrees from
        // bottom to top. The 0.25 threshold makes the dark stripes narrower, about 42 percent of
        // the circumference. A stripe pair spans 40 degrees, so a much coarser ball would lose the
        // pattern.
        const bool stripe = std::sin(9.0f * angle + 2.0f * v.position.y) > 0.25f;
        v.color = stripe ? glm::vec4(0.12f, 0.42f, 0.14f, 1) : glm::vec4(0.42f, 0.78f, 0.3f, 1);
    }
    return MeshComposer()
        .Add(body, {.scale = {0.34f, 0.32f, 0.35f}}, glm::vec4(1.0f))
        .Add(MeshFactory::Cylinder({.radius = 0.02f, .height = 0.06f, .segments = 6}),
             {.position = {0, 0.33f, 0}}, STEM)
        .Finish();
}

MeshPtr Peach() {
    auto body = Ball();
    TintByHeight(*body, {{1.0f, 0.8f, 0.38f, 1}, {1.0f, 0.6f, 0.42f, 1}, {0.96f, 0.38f, 0.38f, 1}});
    MeshComposer peach;
    peach.Add(body, {.scale = {0.3f, 0.29f, 0.29f}}, glm::vec4(1.0f))
        .Add(MeshFactory::Torus({.radius = 0.2f, .tubeRadius = 0.018f, .segments = 18, .tubeSegments = 4}),
             {.position = {-0.12f, 0.05f, 0}, .rotation = {0, 0, 75}, .scale = {1, 1, 1.1f}},
             {0.95f, 0.48f, 0.35f, 1});
    // A top of 0.27 is 0.02 below the body's highest point, so the stalk starts inside the flesh.
    StalkAndLeaf(peach, {0, 0.27f, 0}, 1.6f);
    return peach.Finish();
}

MeshPtr Raspberry() {
    MeshComposer berry;
    berry.Add(Ball(), {.scale = {0.21f, 0.26f, 0.21f}}, {0.6f, 0.05f, 0.18f, 1});
    auto drupelet = Ball(8, 6);
    constexpr int RINGS = 6;
    for (int ring = 0; ring < RINGS; ++ring) {
        // Angle down from the top of the berry: six rings from 28 to 168 degrees in steps of 28.
        const float phi = glm::radians(28.0f + 140.0f * ring / (RINGS - 1));
        // The number follows the ring's circumference so that the spacing stays similar: 6, 11,
        // 13, 12, 8 and 4 from top to bottom. The lowest ring would round to 3 and is raised to
        // the minimum.
        const int count = std::max(4, static_cast<int>(std::round(13.0f * std::sin(phi))));
        for (int k = 0; k < count; ++k) {
            // Odd rings are turned by half a step, so their drupelets sit between those of the
            // ring above.
            const float theta = 2.0f * PI * (k + 0.5f * (ring % 2)) / count;
            const glm::vec3 p{0.21f * std::sin(phi) * std::sin(theta), 0.26f * std::cos(phi),
                              0.21f * std::sin(phi) * std::cos(theta)};
            // A fixed pattern in place of random numbers: the remainder 0 to 3 gives a shade of
            // 0.85, 0.9, 0.95 or 1, and the berry looks the same on every run.
            const float shade = 0.85f + 0.15f * static_cast<float>((k * 7 + ring * 3) % 4) / 3.0f;
            berry.Add(drupelet, {.position = p, .scale = glm::vec3(0.062f)},
                      glm::vec4(0.95f * shade, 0.16f * shade, 0.38f * shade, 1));
        }
    }
    berry.Add(Calyx(6, 0.12f, 0.04f), {.position = {0, 0.28f, 0}, .rotation = {90, 0, 0}}, DARK_LEAF);
    return berry.Finish();
}

MeshPtr Persimmon() {
    auto body = MeshFactory::Lathe({.profile = {{0, -0.2f},
                                                {0.12f, -0.2f},
                                                {0.26f, -0.13f},
                                                {0.3f, -0.02f},
                                                {0.28f, 0.09f},
                                                {0.2f, 0.16f},
                                                {0.08f, 0.18f},
                                                {0, 0.17f}},
                                    .segments = 20});
    return MeshComposer()
        .Add(body, {}, {1.0f, 0.46f, 0.08f, 1})
        .Add(Calyx(4, 0.17f, 0.06f), {.position = {0, 0.178f, 0}, .rotation = {90, 45, 0}},
             {0.42f, 0.46f, 0.16f, 1})
        .Add(MeshFactory::Cylinder({.radius = 0.022f, .height = 0.06f, .segments = 6}),
             {.position = {0, 0.21f, 0}}, STEM)
        .Finish();
}

MeshPtr Grape() {
    MeshComposer bunch;
    auto grape = Ball(12, 8);
    struct Row {
        float y, radius;
        int count;
    };
    const Row rows[] = {{0.09f, 0.1f, 6}, {0.0f, 0.085f, 5}, {-0.085f, 0.055f, 4}, {-0.155f, 0.0f, 1}};
    // Counts on across the rows, so the turn and the shade don't start over with each row.
    int index = 0;
    for (const Row& row : rows) {
        for (int k = 0; k < row.count; ++k, ++index) {
            // Because `index` grows together with k, each grape moves on by 1.3 steps, not one.
            // The top row of six lands at 0, 78, 156, 234, 312 and 30 degrees, which looks less
            // regular than even spacing. The last row has radius 0, so its angle has no effect.
            const float a = 2.0f * PI * (k + 0.3f * index) / row.count;
            const float shade = 0.85f + 0.15f * static_cast<float>(index % 3) / 2.0f;
            bunch.Add(grape,
                      {.position = {row.radius * std::sin(a), row.y, row.radius * std::cos(a) - 0.02f},
                       .scale = glm::vec3(0.062f)},
                      glm::vec4(0.48f * shade, 0.2f * shade, 0.62f * shade, 1));
        }
    }
    // One larger, lighter grape in front. It reaches z = 0.155, further than the others, which are
    // all shifted back by 0.02.
    bunch.Add(grape, {.position = {0, 0.0f, 0.07f}, .scale = glm::vec3(0.085f)}, {0.56f, 0.26f, 0.7f, 1});
    bunch.Add(Tube({{0, 0.12f, 0}, {0.01f, 0.18f, 0}, {0.03f, 0.22f, 0}}, {0.014f, 0.012f, 0.01f}, 5), {},
              STEM);
    bunch.Add(Ball(10, 6),
              {.position = {-0.05f, 0.18f, 0}, .rotation = {-10, -20, 30}, .scale = {0.07f, 0.01f, 0.06f}},
              LEAF);
    return bunch.Finish();
}

MeshPtr Orange() {
    return MeshComposer()
        .Add(MeshFactory::Icosphere({.radius = 0.17f, .subdivisions = 2, .flat = false}), {},
             {1.0f, 0.56f, 0.08f, 1})
        .Add(Ball(8, 5), {.position = {0, 0.168f, 0}, .scale = {0.02f, 0.01f, 0.02f}}, DARK_LEAF)
        .Add(Ball(10, 6),
             {.position = {0.04f, 0.178f, 0}, .rotation = {-15, 30, -25}, .scale = {0.025f, 0.007f, 0.05f}},
             LEAF)
        .Finish();
}

MeshPtr Paprika() {
    // A bell pepper: four lobes down its sides, taller than wide, shaded darker in the grooves.
    auto body = Ball(28, 14);
    for (Mesh::Vertex& v : body->vertices) {
        const glm::vec3 p = v.position; // unit sphere
        // Four waves around the axis make the four lobes, and a whole number again avoids a step
        // at the atan2 seam. The lobe factor runs from 0.86 in a groove to 1.14 on a ridge.
        const float wave = std::cos(4.0f * std::atan2(p.x, p.z) + PI * 0.25f);
        const float lobe = 1.0f + 0.14f * wave;
        // The width factor grows from 0.78 at the bottom to 1.02 at the top, and the next line
        // widens only the upper half, by up to a tenth.
        const float taper = 0.9f + 0.12f * p.y;
        const float squareTop = 1.0f + 0.1f * std::max(0.0f, p.y);
        v.position = {p.x * 0.15f * lobe * taper * squareTop, p.y * 0.2f,
                      p.z * 0.15f * lobe * taper * squareTop};
        // A grey level that the red below is multiplied with: 1 on the ridges, 0.78 in the
        // grooves.
        v.color = glm::vec4(glm::vec3(0.78f + 0.22f * (0.5f + 0.5f * wave)), 1.0f);
    }
    // The vertices were moved one by one, so the sphere's normals no longer fit; without this the
    // lobes would be lit like a smooth ball.
    body->RecalculateNormals();
    return MeshComposer()
        .Add(body, {}, {0.92f, 0.1f, 0.08f, 1})
        .Add(MeshFactory::Cylinder({.radius = 0.055f, .topRadius = 0.04f, .height = 0.03f, .segments = 8}),
             {.position = {0, 0.195f, 0}}, DARK_LEAF)
        .Add(MeshFactory::Cylinder({.radius = 0.02f, .height = 0.08f, .segments = 6}),
             {.position = {0.012f, 0.24f, 0}, .rotation = {0, 0, -18}}, DARK_LEAF)
        .Finish();
}

MeshPtr Pear() {
    auto body = MeshFactory::Lathe({.profile = {{0, -0.16f},
                                                {0.08f, -0.16f},
                                                {0.14f, -0.12f},
                                                {0.16f, -0.05f},
                                                {0.14f, 0.02f},
                                                {0.1f, 0.07f},
                                                {0.075f, 0.12f},
                                                {0.06f, 0.16f},
                                                {0.03f, 0.18f},
                                                {0, 0.18f}},
                                    .segments = 18});
    TintByHeight(*body, {{0.72f, 0.82f, 0.22f, 1}, {0.85f, 0.88f, 0.3f, 1}, {0.7f, 0.8f, 0.25f, 1}});
    MeshComposer pear;
    pear.Add(body, {}, glm::vec4(1.0f));
    // The negative turn points the leaf to the other side than the default of 35 does.
    StalkAndLeaf(pear, {0, 0.17f, 0}, 0.9f, -30.0f);
    return pear.Finish();
}

MeshPtr Cucumber() {
    MeshComposer cucumber;
    cucumber.Add(MeshFactory::Capsule({.radius = 0.075f, .height = 0.44f, .segments = 12}),
                 {.rotation = {0, 0, 90}}, {0.18f, 0.48f, 0.16f, 1});
    auto bump = Ball(6, 4);
    for (int i = 0; i < 18; ++i) {
        // Integer division and remainder split the 18 bumps into three rows of six. Bump 7 is
        // place 1 in row 1: x = -0.16 + 0.064 + 0.02 = -0.076. The 0.02 per row keeps the rows
        // from lining up.
        const float x = -0.16f + 0.32f * static_cast<float>(i % 6) / 5.0f + 0.02f * static_cast<float>(i / 6);
        // Rows lie at -60, 0 and 60 degrees around the long axis, with every second bump 0.3 rad
        // further. The largest angle is about 77 degrees, so all bumps are on the +z side.
        const float a =
            glm::radians(-60.0f + 60.0f * static_cast<float>(i / 6)) + 0.3f * static_cast<float>(i % 2);
        cucumber.Add(
            bump, {.position = {x, 0.074f * std::sin(a), 0.074f * std::cos(a)}, .scale = glm::vec3(0.012f)},
            {0.6f, 0.82f, 0.42f, 1});
    }
    cucumber.Add(Ball(8, 5), {.position = {0.22f, 0, 0}, .scale = glm::vec3(0.03f)},
                 {0.85f, 0.85f, 0.45f, 1});
    cucumber.Add(MeshFactory::Cylinder({.radius = 0.018f, .height = 0.05f, .segments = 6}),
                 {.position = {-0.235f, 0.01f, 0}, .rotation = {0, 0, 80}}, STEM);
    return cucumber.Finish();
}

// A kiwi cut in half: the brown fuzzy shell behind, the green flesh facing forward.
MeshPtr Kiwi() {
    std::vector<glm::vec2> shell;
    // A quarter ellipse from the pole at height 0.13 to the rim at radius 0.165; the extra point
    // at the origin closes the cut side.
    for (int i = 0; i <= 6; ++i) {
        const float a = 0.5f * PI * static_cast<float>(i) / 6;
        shell.push_back({0.165f * std::sin(a), 0.13f * std::cos(a)});
    }
    shell.push_back({0, 0});
    MeshComposer kiwi;
    // Turning by -90 degrees about x points the dome towards -z, with the cut at z = 0. The flesh
    // disc is 0.01 smaller in radius, which leaves a brown edge visible. Flesh, core and seeds
    // have their centres at z = 0.004, 0.006 and 0.012, so they don't lie in the same plane.
    kiwi.Add(MeshFactory::Lathe({.profile = shell, .segments = 14, .smooth = false}),
             {.rotation = {-90, 0, 0}, .scale = {1, 1, 0.9f}}, {0.55f, 0.4f, 0.22f, 1})
        .Add(MeshFactory::Cylinder({.radius = 0.155f, .height = 0.012f, .segments = 24}),
             {.position = {0, 0, 0.004f}, .rotation = {90, 0, 0}, .scale = {1, 1, 0.9f}},
             {0.5f, 0.78f, 0.16f, 1})
        .Add(MeshFactory::Cylinder({.radius = 0.045f, .height = 0.014f, .segments = 12}),
             {.position = {0, 0, 0.006f}, .rotation = {90, 0, 0}}, {0.95f, 0.95f, 0.78f, 1});
    auto seed = Ball(6, 4);
    for (int i = 0; i < 14; ++i) {
        // The seeds stand on an ellipse that follows the slightly squashed flesh. Turning each by
        // -a points its long side away from the centre.
        const float a = 2.0f * PI * static_cast<float>(i) / 14;
        kiwi.Add(seed,
                 {.position = {0.075f * std::sin(a), 0.068f * std::cos(a), 0.012f},
                  .rotation = {0, 0, -glm::degrees(a)},
                  .scale = {0.006f, 0.013f, 0.004f}},
                 {0.08f, 0.06f, 0.05f, 1});
    }
    return kiwi.Finish();
}

// There is no default case, so a compiler can warn when a new type is added without a mesh.
// UNDEFINED, or a value outside the enum, reaches the assertion, and the tomato is returned if
// execution goes on from there.
MeshPtr Build(Frutty::Type type) {
    switch (type) {
    case Frutty::Type::TOMATO:
        return Tomato();
    case Frutty::Type::APPLE:
        return Apple();
    case Frutty::Type::LEMON:
        return Lemon();
    case Frutty::Type::APRICOT:
        return Apricot();
    case Frutty::Type::BANANA:
        return Banana();
    case Frutty::Type::CARROT:
        return Carrot();
    case Frutty::Type::CHERRY:
        return Cherry();
    case Frutty::Type::COCONUT:
        return Coconut();
    case Frutty::Type::MANGO:
        return Mango();
    case Frutty::Type::MELON:
        return Melon();
    case Frutty::Type::PEACH:
        return Peach();
    case Frutty::Type::RASPBERRY:
        return Raspberry();
    case Frutty::Type::PERSIMMON:
        return Persimmon();
    case Frutty::Type::GRAPE:
        return Grape();
    case Frutty::Type::ORANGE:
        return Orange();
    case Frutty::Type::PAPRIKA:
        return Paprika();
    case Frutty::Type::PEAR:
        return Pear();
    case Frutty::Type::CUCUMBER:
        return Cucumber();
    case Frutty::Type::KIWI:
        return Kiwi();
    case Frutty::Type::UNDEFINED:
        break;
    }
    FRUTTY_ASSERT(false, "UNDEFINED names no frutty; pass a catalogue type");
    return Tomato();
}

} // namespace

// The caller shares ownership with the cache, which keeps each mesh until the program ends.
// Changing a returned mesh changes it for every frutty of that type. The map has no lock, so calls
// must not overlap between threads.
std::shared_ptr<engine::Mesh> FruttyMesh(Frutty::Type type) {
    static std::map<Frutty::Type, MeshPtr> cache;
    // Looking up a new type inserts an empty pointer, and the reference lets the next lines fill
    // that same entry. Later calls find it set and skip the build.
    MeshPtr& mesh = cache[type];
    if (!mesh) {
        mesh = Build(type);
    }
    return mesh;
}

} // namespace content
