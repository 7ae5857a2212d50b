#include "content/roads/RoadMeshes.h"

#include "content/throwables/MeshComposer.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>

namespace content {

namespace {

using engine::Mesh;
using engine::MeshFactory;

// Colours of the parts that keep their look in every season.
constexpr glm::vec4 LANE{0.97f, 0.80f, 0.55f, 1};
constexpr glm::vec4 LANE_EDGE{0.88f, 0.64f, 0.42f, 1};
constexpr glm::vec4 EARTH{0.62f, 0.40f, 0.27f, 1};
constexpr glm::vec4 ROCK{0.50f, 0.36f, 0.30f, 1};
constexpr glm::vec4 WOOD{0.66f, 0.43f, 0.25f, 1};
constexpr glm::vec4 TRUNK{0.48f, 0.31f, 0.20f, 1};
constexpr glm::vec4 NEEDLES{0.16f, 0.52f, 0.36f, 1};
constexpr glm::vec4 GOLD{1.0f, 0.78f, 0.16f, 1};
constexpr glm::vec4 GOLD_LIGHT{1.0f, 0.90f, 0.42f, 1};
// The thin dark edge around a coin: a row of coins seen down the lane
// overlaps on screen, and the edges keep each coin apart from the next.
constexpr glm::vec4 GOLD_EDGE{0.72f, 0.40f, 0.05f, 1};

void PushVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color) {
    mesh.vertices.push_back({.position = position, .normal = normal, .color = color});
}

// A quad whose front faces `outward`, whatever order its corners come in.
void AddQuad(Mesh& mesh, const glm::vec3 (&corner)[4], const glm::vec3 (&normal)[4], const glm::vec3& outward,
             const glm::vec4& color) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        PushVertex(mesh, corner[i], normal[i], color);
    }
    // The cross product of the first three corners points to the side from which they run
    // counter-clockwise. If that is the side away from `outward`, both triangles are wound the
    // other way round. The corners must still follow the outline, since both triangles share the
    // diagonal from 0 to 2.
    const bool flip = glm::dot(glm::cross(corner[1] - corner[0], corner[2] - corner[0]), outward) < 0.0f;
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t i : flip ? flipped : order) {
        mesh.indices.push_back(base + i);
    }
}

// Sweeps a cross-section (x to the right of the line, y up) along the
// samples. `inside` is a point within the section: every face is turned away
// from it. With `caps` the two ends are closed (the section must be convex).
std::shared_ptr<Mesh> Sweep(const std::vector<RoadPath::Sample>& samples,
                            const std::vector<glm::vec2>& section, const glm::vec2& inside,
                            const glm::vec4& color, bool caps) {
    auto mesh = std::make_shared<Mesh>();
    // A section point is offset sideways along the sample's own right vector and straight up, so
    // neighbouring cuts meet without gaps in a bend.
    auto place = [&](const RoadPath::Sample& s, const glm::vec2& p) {
        return s.position + RoadPath::Right(s.yaw) * p.x + glm::vec3(0.0f, p.y, 0.0f);
    };
    // Edges are the outer loop, so all quads of one edge lie together in the vertex list;
    // BuildIslandMeshes relies on this to recolour the lane's edges. The last point is not joined
    // to the first, which leaves the section open: the ground has no underside and the earth no
    // top, where the two meet.
    for (size_t j = 0; j + 1 < section.size(); ++j) {
        const glm::vec2 edge = section[j + 1] - section[j];
        glm::vec2 out{edge.y, -edge.x};
        // Either perpendicular of the edge may be the outer one; the right one points from
        // `inside` towards the edge's middle. For the ground's first edge, from (-h, -0.6) to (-h,
        // -0.22), the perpendicular (0.38, 0) points inwards and is turned into (-0.38, 0).
        if (glm::dot(out, (section[j] + section[j + 1]) * 0.5f - inside) < 0.0f) {
            out = -out;
        }
        // Neighbouring section points must differ, as an edge of zero length has no direction to
        // normalize.
        out = glm::normalize(out);
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            const RoadPath::Sample& a = samples[i];
            const RoadPath::Sample& b = samples[i + 1];
            // Each end of the quad takes its normal from its own sample, so shading runs smoothly
            // along a bend, while the edges of the section stay crisp because their quads share no
            // vertices.
            const glm::vec3 na = RoadPath::Right(a.yaw) * out.x + glm::vec3(0, out.y, 0);
            const glm::vec3 nb = RoadPath::Right(b.yaw) * out.x + glm::vec3(0, out.y, 0);
            AddQuad(*mesh,
                    {place(a, section[j]), place(a, section[j + 1]), place(b, section[j + 1]),
                     place(b, section[j])},
                    {na, na, nb, nb}, na + nb, color);
        }
    }
    if (caps) {
        for (const RoadPath::Sample* end : {&samples.front(), &samples.back()}) {
            // The start cap faces back along the road and the end cap faces forward.
            const glm::vec3 normal = RoadPath::Forward(end->yaw) * (end == &samples.front() ? -1.0f : 1.0f);
            const auto base = static_cast<uint32_t>(mesh->vertices.size());
            for (const glm::vec2& p : section) {
                PushVertex(*mesh, place(*end, p), normal, color);
            }
            // A fan from the section's first point fills the cap: n points give n - 2 triangles,
            // so the ground's eight give six. In a section that is not convex, some of these
            // triangles would fall outside the outline.
            for (uint32_t k = 1; k + 1 < section.size(); ++k) {
                const glm::vec3 a = mesh->vertices[base].position;
                const glm::vec3 b = mesh->vertices[base + k].position;
                const glm::vec3 c = mesh->vertices[base + k + 1].position;
                const bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0.0f;
                mesh->indices.insert(mesh->indices.end(),
                                     {base, base + (flip ? k + 1 : k), base + (flip ? k : k + 1)});
            }
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace

// Sweeps three open sections along the same samples, so that the layers line up at every cut. The
// island must be wider than 0.68 m, or the two rounded rims, each 0.34 m wide, would meet or cross
// in the middle.
IslandMeshes BuildIslandMeshes(const RoadPath& path, float islandWidth, float laneWidth) {
    const std::vector<RoadPath::Sample> samples = path.Samples();
    const float h = islandWidth * 0.5f;
    const float l = laneWidth * 0.5f;
    IslandMeshes meshes;
    // A soft rounded rim, as a thick layer of snow (or turf) would have.
    meshes.ground = Sweep(samples,
                          {{-h, -0.6f},
                           {-h, -0.22f},
                           {-h + 0.12f, -0.06f},
                           {-h + 0.34f, 0.0f},
                           {h - 0.34f, 0.0f},
                           {h - 0.12f, -0.06f},
                           {h, -0.22f},
                           {h, -0.6f}},
                          {0.0f, -0.4f}, glm::vec4(1.0f), true);
    // The lane lies a hair above the ground, its edges a shade darker.
    meshes.lane = Sweep(samples, {{-l - 0.16f, 0.025f}, {-l, 0.03f}, {l, 0.03f}, {l + 0.16f, 0.025f}},
                        {0.0f, -1.0f}, LANE, false);
    // Paint the two edge strips darker: their quads are the first and last of the sweep.
    const size_t strip = (samples.size() - 1) * 4;
    // Each section edge yields four vertices per pair of samples, and the lane's four points make
    // three edges. With two samples that is 12 vertices, of which 0 to 3 and 8 to 11 are darkened.
    // This holds only while the lane is swept without caps, since those would be appended after
    // the last strip.
    for (size_t v = 0; v < strip; ++v) {
        meshes.lane->vertices[v].color = LANE_EDGE;
        meshes.lane->vertices[meshes.lane->vertices.size() - 1 - v].color = LANE_EDGE;
    }
    // The underside narrows into a rocky keel.
    meshes.earth = Sweep(samples,
                         {{h - 0.05f, -0.6f},
                          {h * 0.72f, -1.5f},
                          {h * 0.38f, -2.5f},
                          {0.0f, -2.9f},
                          {-h * 0.38f, -2.5f},
                          {-h * 0.72f, -1.5f},
                          {-h + 0.05f, -0.6f}},
                         {0.0f, -1.2f}, EARTH, true);
    // Rocks hanging under the keel, a few per piece, always in the same places.
    static const auto rock = MeshFactory::Icosphere({.radius = 1.0f, .subdivisions = 0});
    // One rock every 5.5 m, kept off both ends of the piece: a 20 m path gets them at 3, 8.5 and
    // 14 m.
    for (float d = 3.0f; d < path.Length() - 2.0f; d += 5.5f) {
        // A value from 0 to 1 that depends on the distance alone. It shifts the rock by up to 0.3
        // h to either side, lowers it by up to 0.6 m and stretches it, and the rock still reaches
        // up into the keel, whose lowest edge is at -2.9.
        const float wobble = std::sin(d * 12.9898f) * 0.5f + 0.5f;
        const glm::vec3 at = path.Point(d, (wobble - 0.5f) * h * 0.6f, -3.0f - wobble * 0.6f);
        meshes.earth->Append(*rock,
                             glm::scale(glm::translate(glm::mat4(1.0f), at),
                                        glm::vec3(0.7f + wobble * 0.5f, 1.0f + wobble * 0.8f, 0.8f)),
                             ROCK);
    }
    // The bounds taken inside Sweep predate the rocks, which hang lower than the keel.
    meshes.earth->RecalculateBounds();
    return meshes;
}

std::vector<FenceMeshes> BuildFenceMeshes(const RoadPath& path, const FenceRun& run) {
    static const auto post =
        MeshFactory::Box({.size = {0.16f, 1.0f, 0.16f}, .bevel = 0.03f, .bevelSegments = 1});
    static const auto rail =
        MeshFactory::Box({.size = {0.08f, 0.12f, 1.0f}, .bevel = 0.02f, .bevelSegments = 1});
    static const auto squarePost = MeshFactory::Box(glm::vec3(0.16f, 1.0f, 0.16f));
    static const auto squareRail = MeshFactory::Box(glm::vec3(0.08f, 0.12f, 1.0f));
    constexpr float GAP = 1.7f;
    constexpr int SPANS_PER_STRETCH = 3;
    const int posts = std::max(2, static_cast<int>(std::round((run.to - run.from) / GAP)) + 1);
    std::vector<FenceMeshes> stretches;
    MeshComposer near;
    MeshComposer far;
    glm::vec3 previous{0.0f};
    for (int i = 0; i < posts; ++i) {
        const float d =
            run.from + (run.to - run.from) * static_cast<float>(i) / static_cast<float>(posts - 1);
        const glm::vec3 foot = path.Point(d, run.side);
        const MeshComposer::Placement upright{.position = foot + glm::vec3(0, 0.5f, 0),
                                              .rotation = {0, path.At(d).yaw, 0}};
        near.Add(post, upright, WOOD);
        far.Add(squarePost, upright, WOOD);
        if (i > 0) {
            const glm::vec3 span = foot - previous;
            const float spanYaw = glm::degrees(std::atan2(span.x, span.z));
            for (float height : {0.42f, 0.78f}) {
                const MeshComposer::Placement across{.position =
                                                         (foot + previous) * 0.5f + glm::vec3(0, height, 0),
                                                     .rotation = {0, spanYaw, 0},
                                                     .scale = {1, 1, glm::length(span)}};
                near.Add(rail, across, WOOD);
                far.Add(squareRail, across, WOOD);
            }
        }
        if ((i > 0 && i % SPANS_PER_STRETCH == 0) || i == posts - 1) {
            stretches.push_back({near.Finish(), far.Finish()});
            near = MeshComposer();
            far = MeshComposer();
        }
        previous = foot;
    }
    return stretches;
}

// Stamps one shared fir at every spot in two passes, needles first and caps second, because a
// submesh has to be one unbroken run of the index list.
std::shared_ptr<Mesh> BuildFirsMesh(const RoadPath& path, const std::vector<TreeSpot>& trees) {
    // One fir at the origin: the needles with the trunk, and the caps.
    static const std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>> fir = [] {
        const auto trunk =
            MeshFactory::Cylinder({.radius = 0.2f, .topRadius = 0.14f, .height = 0.9f, .segments = 7});
        const auto layer =
            MeshFactory::Cone({.radius = 1.0f, .height = 1.0f, .segments = 8, .smooth = false});
        struct Layer {
            float base, radius, height;
        };
        // Each layer starts below the tip of the one under it: the first ends at 0.55 + 1.4 = 1.95
        // and the second starts at 1.35, so no gap shows between them.
        const Layer layers[] = {{0.55f, 1.25f, 1.4f}, {1.35f, 0.98f, 1.2f}, {2.1f, 0.7f, 1.05f}};
        MeshComposer needles;
        needles.Add(trunk, {.position = {0, 0.45f, 0}}, TRUNK);
        MeshComposer caps;
        for (const Layer& l : layers) {
            needles.Add(
                layer,
                {.position = {0, l.base + l.height * 0.5f, 0}, .scale = {l.radius, l.height, l.radius}},
                NEEDLES);
            // The cap covers the top half of its layer, a little proud of the needles.
            caps.Add(layer,
                     {.position = {0, l.base + l.height * 0.75f + 0.03f, 0},
                      .scale = {l.radius * 0.56f, l.height * 0.52f, l.radius * 0.56f}},
                     glm::vec4(1.0f));
        }
        return std::make_pair(needles.Finish(), caps.Finish());
    }();
    // The fir's foot is at the origin, so scaling keeps it on the ground. The turn of 37 degrees
    // per index makes neighbours look different; both passes must use the same index, or the caps
    // would not line up with their needles.
    auto place = [&path](const TreeSpot& tree, int index) {
        const glm::vec3 at = path.Point(tree.spot.distance, tree.spot.side);
        return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at),
                                      glm::radians(37.0f * static_cast<float>(index)), glm::vec3(0, 1, 0)),
                          glm::vec3(tree.size));
    };
    auto mesh = std::make_shared<Mesh>();
    for (size_t i = 0; i < trees.size(); ++i) {
        mesh->Append(*fir.first, place(trees[i], static_cast<int>(i)));
    }
    // What is appended from here on belongs to submesh 1. The order has to match the material list
    // that BuildRoadPiece sets: painted first, caps second.
    mesh->BeginSubMesh();
    for (size_t i = 0; i < trees.size(); ++i) {
        mesh->Append(*fir.second, place(trees[i], static_cast<int>(i)));
    }
    mesh->RecalculateBounds();
    return mesh;
}

namespace {

// The three looks built with `lobe` for the six lobes around the middle that give the ribs.
std::vector<std::shared_ptr<Mesh>> BuildPumpkins(const std::shared_ptr<Mesh>& lobe) {
    const auto stem =
        MeshFactory::Cylinder({.radius = 0.06f, .topRadius = 0.045f, .height = 0.25f, .segments = 6});
    const auto leaf = MeshFactory::Icosphere({.radius = 0.5f, .subdivisions = 0});
    const auto eye = MeshFactory::Cone({.radius = 0.5f, .height = 1.0f, .segments = 3, .smooth = false});
    const glm::vec4 orange{1.0f, 0.52f, 0.10f, 1};
    const glm::vec4 deep{0.95f, 0.40f, 0.06f, 1};
    const glm::vec4 green{0.30f, 0.55f, 0.18f, 1};
    const glm::vec4 dark{0.25f, 0.10f, 0.05f, 1};
    auto body = [&](MeshComposer& m, float height, const glm::vec4& color) {
        for (int i = 0; i < 6; ++i) {
            const float a = glm::radians(60.0f * static_cast<float>(i));
            m.Add(lobe,
                  {.position = {0.16f * std::cos(a), height * 0.5f, 0.16f * std::sin(a)},
                   .rotation = {0, -60.0f * static_cast<float>(i), 0},
                   .scale = {0.55f, height, 0.75f}},
                  color);
        }
        m.Add(stem, {.position = {0, height + 0.08f, 0}, .rotation = {8, 0, 12}}, green);
        m.Add(leaf, {.position = {0.12f, height + 0.02f, 0.05f}, .scale = {0.22f, 0.05f, 0.12f}}, green);
    };
    MeshComposer round;
    body(round, 0.62f, orange);
    MeshComposer tall;
    body(tall, 0.85f, deep);
    MeshComposer carved;
    body(carved, 0.66f, orange);
    for (float x : {-0.14f, 0.14f}) {
        carved.Add(eye,
                   {.position = {x, 0.42f, -0.41f}, .rotation = {90, 0, 0}, .scale = {0.14f, 0.05f, 0.14f}},
                   dark);
    }
    carved.Add(MeshFactory::Box(glm::vec3(0.3f, 0.07f, 0.05f)), {.position = {0, 0.24f, -0.42f}}, dark);
    return {round.Finish(), tall.Finish(), carved.Finish()};
}

} // namespace

const std::vector<std::shared_ptr<Mesh>>& PumpkinMeshes() {
    static const std::vector<std::shared_ptr<Mesh>> meshes =
        BuildPumpkins(MeshFactory::UvSphere({.radius = 0.5f, .segments = 10, .rings = 7}));
    return meshes;
}

const std::vector<std::shared_ptr<Mesh>>& PumpkinFarMeshes() {
    static const std::vector<std::shared_ptr<Mesh>> meshes =
        BuildPumpkins(MeshFactory::UvSphere({.radius = 0.5f, .segments = 7, .rings = 5}));
    return meshes;
}

const std::shared_ptr<Mesh>& CoinMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        const auto disc = MeshFactory::Cylinder({.radius = 0.35f, .height = 0.09f, .segments = 18});
        const auto ring =
            MeshFactory::Torus({.radius = 0.33f, .tubeRadius = 0.045f, .segments = 18, .tubeSegments = 5});
        const auto star =
            MeshFactory::Cylinder({.radius = 0.16f, .height = 0.12f, .segments = 5, .smooth = false});
        const auto edge = MeshFactory::Cylinder({.radius = 0.39f, .height = 0.06f, .segments = 18});
        MeshComposer coin;
        coin.Add(edge, {.rotation = {90, 0, 0}}, GOLD_EDGE);
        coin.Add(disc, {.rotation = {90, 0, 0}}, GOLD);
        coin.Add(ring, {.rotation = {90, 0, 0}}, GOLD_LIGHT);
        coin.Add(star, {.rotation = {90, 0, 0}}, GOLD_LIGHT);
        return coin.Finish();
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& CoinFarMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        // The near coin's outline in fewer faces: a gold face inside a dark edge.
        MeshComposer coin;
        coin.Add(MeshFactory::Cylinder({.radius = 0.39f, .height = 0.06f, .segments = 8}),
                 {.rotation = {90, 0, 0}}, GOLD_EDGE);
        coin.Add(MeshFactory::Cylinder({.radius = 0.32f, .height = 0.1f, .segments = 8}),
                 {.rotation = {90, 0, 0}}, GOLD_LIGHT);
        return coin.Finish();
    }();
    return mesh;
}

// Builds a gate once per width. The key is the exact float, so only an identical width finds the
// stored gate. References stay valid as more widths are added, because a std::map does not move
// its entries.
const GateMeshes& FinishGateMeshes(float width) {
    static std::map<float, GateMeshes> cache;
    auto found = cache.find(width);
    if (found != cache.end()) {
        return found->second;
    }
    const auto band = MeshFactory::Cylinder({.radius = 0.26f, .height = 0.5f, .segments = 12});
    const auto knob = MeshFactory::UvSphere({.radius = 0.36f, .segments = 12, .rings = 8});
    const auto tile = MeshFactory::Box(glm::vec3(0.5f, 0.5f, 0.34f));
    const auto plank = MeshFactory::Box({.size = {0.34f, 1.0f, 0.1f}, .bevel = 0.03f, .bevelSegments = 1});
    const float half = width * 0.5f;
    // The banner's lower edge, from which the fence hangs. GATE_HINGE_HEIGHT in
    // RoadPieceBuilder.cpp holds the same 3.9 and places the fence's origin, so the two must
    // change together.
    constexpr float BANNER_Y = 3.9f;
    MeshComposer frame;
    for (float x : {-half, half}) {
        // Nine bands of 0.5 m make a post 4.5 m tall, red at both ends; the knob's underside, at
        // 4.39, sinks into the top band.
        for (int i = 0; i < 9; ++i) {
            frame.Add(band, {.position = {x, 0.25f + 0.5f * static_cast<float>(i), 0}},
                      i % 2 ? glm::vec4(1, 1, 1, 1) : glm::vec4(0.93f, 0.22f, 0.25f, 1));
        }
        frame.Add(knob, {.position = {x, 4.75f, 0}}, GOLD);
    }
    // The chequered banner: two rows of tiles across the top.
    const int columns = static_cast<int>(std::round(width / 0.5f));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < 2; ++r) {
            const float x = -half + 0.25f + 0.5f * static_cast<float>(c);
            frame.Add(tile, {.position = {x, BANNER_Y + 0.25f + 0.5f * static_cast<float>(r), 0}},
                      (c + r) % 2 ? glm::vec4(0.12f, 0.12f, 0.16f, 1) : glm::vec4(1, 1, 1, 1));
        }
    }
    // Planks hanging from the hinge under the banner, with two cross boards.
    MeshComposer fence;
    // Planks run from the hinge at y = 0 down to -3.65, which leaves 0.25 m clear above the road.
    const float drop = BANNER_Y - 0.25f;
    // A width of 5 m gives 10 planks from -2 to 2, 0.44 m apart, with gaps of about 0.1 m. The
    // gate must be wide enough for two planks, about 1.44 m, because the spacing divides by planks
    // - 1.
    const int planks = static_cast<int>((width - 0.6f) / 0.42f);
    for (int i = 0; i < planks; ++i) {
        const float x =
            -half + 0.5f + (width - 1.0f) * static_cast<float>(i) / static_cast<float>(planks - 1);
        fence.Add(plank, {.position = {x, -drop * 0.5f, 0}, .scale = {1, drop, 1}},
                  i % 2 ? WOOD : glm::vec4(0.74f, 0.50f, 0.30f, 1));
    }
    // At z = -0.09 the boards, 0.08 thick, just touch the planks' face on the side the runner
    // comes from.
    for (float y : {-0.6f, -drop + 0.6f}) {
        fence.Add(MeshFactory::Box(glm::vec3(width - 0.7f, 0.22f, 0.08f)), {.position = {0, y, -0.09f}},
                  glm::vec4(0.55f, 0.34f, 0.2f, 1));
    }
    return cache[width] = GateMeshes{.frame = frame.Finish(), .fence = fence.Finish()};
}

} // namespace content
