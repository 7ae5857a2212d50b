/*
 * Checks generated meshes by their geometry instead of by stored vertex data. A table of shapes
 * goes through ExpectWellFormed, which builds a mesh, validates its indices, then compares
 * normals, winding, volume and counts with values worked out by hand. The index checks must come
 * first, as the later loops read vertices through them. The plane encloses nothing and gets its
 * own test, and the last two tests cover merging under a transform and rebuilding normals.
 */
#include "engine/render/MeshFactory.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::Mesh;
using engine::MeshFactory;

constexpr float PI = glm::pi<float>();

// Enclosed volume by the divergence theorem: positive only if every triangle
// winds counter-clockwise seen from outside, and close to the true volume
// only if the surface has no holes.
float SignedVolume(const Mesh& mesh) {
    // A triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed surface the parts outside cancel, so the origin may lie anywhere. The number of
    // indices must be a multiple of 3.
    float volume = 0.0f;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// A box with rounded edges is the inner box grown by the radius in every direction.
float RoundedBoxVolume(const glm::vec3& size, float r) {
    // The terms are the inner box, slabs on its six faces, twelve quarter cylinders along the
    // edges (four parallel ones make a full one) and eight corners making one sphere. For size 2,
    // 1, 3 and r = 0.2 that is 2.496 + 2.672 + 0.603 + 0.034, about 5.805.
    const glm::vec3 in = size - glm::vec3(2.0f * r);
    return in.x * in.y * in.z + 2.0f * (in.x * in.y + in.y * in.z + in.x * in.z) * r +
           PI * (in.x + in.y + in.z) * r * r + 4.0f / 3.0f * PI * r * r * r;
}

float IcosahedronVolume(float circumradius) {
    // The edge follows from the corner distance: for circumradius 1 it is 4 / 3.804 = 1.051, which
    // gives a volume of about 2.536.
    const float edge = circumradius * 4.0f / std::sqrt(10.0f + 2.0f * std::sqrt(5.0f));
    return 5.0f / 12.0f * (3.0f + std::sqrt(5.0f)) * edge * edge * edge;
}

// Where "outward" starts from for a vertex: the centre, or for a torus the
// nearest point of its core ring.
using Centre = std::function<glm::vec3(const glm::vec3&)>;
const Centre ORIGIN = [](const glm::vec3&) { return glm::vec3(0.0f); };

// One row of the shape table. Rows are filled by position, so reordering the fields changes what
// their values mean.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    float volume;    // expected enclosed volume; 0 for open shapes
    float tolerance; // relative, low-poly shapes lose some volume
    Centre centre = ORIGIN;
    int vertices = -1; // expected count, -1 to skip
    int triangles = -1;
};

// An ASSERT here returns from this function only, so a broken shape is reported under its name and
// the caller goes on with the next row.
void ExpectWellFormed(const ShapeCase& shape) {
    SCOPED_TRACE(shape.name);
    const std::shared_ptr<Mesh> mesh = shape.build();
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (uint32_t index : mesh->indices) {
        ASSERT_LT(index, mesh->vertices.size());
    }
    for (const Mesh::Vertex& v : mesh->vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        const glm::vec3 out = v.position - shape.centre(v.position);
        if (glm::length(out) > 1e-4f) {
            ASSERT_GT(glm::dot(v.normal, out), 0.0f)
                << "inward normal at " << v.position.x << "," << v.position.y << "," << v.position.z;
        }
    }
    // Each face's winding agrees with its corners' normals (front faces get drawn).
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Mesh::Vertex& a = mesh->vertices[mesh->indices[i]];
        const Mesh::Vertex& b = mesh->vertices[mesh->indices[i + 1]];
        const Mesh::Vertex& c = mesh->vertices[mesh->indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area, so 0 means collapsed corners. Without this
        // check such a triangle would be reported below as wrongly wound.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        const glm::vec3 averaged = a.normal + b.normal + c.normal;
        ASSERT_GT(glm::dot(face, averaged), 0.0f) << "triangle " << i / 3 << " winds inward";
    }
    if (shape.volume > 0.0f) {
        EXPECT_NEAR(SignedVolume(*mesh), shape.volume, shape.volume * shape.tolerance);
    }
    if (shape.vertices >= 0) {
        EXPECT_EQ(static_cast<int>(mesh->vertices.size()), shape.vertices);
    }
    if (shape.triangles >= 0) {
        EXPECT_EQ(mesh->TriangleCount(), shape.triangles);
    }
    const glm::vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
    EXPECT_GT(size.x + size.y + size.z, 0.0f) << "bounds not computed";
}

TEST(MeshFactoryTest, ShapesAreClosedOutwardAndCounted) {
    const Centre ringCentre = [](const glm::vec3& p) {
        // Drops the height, then scales the direction from the axis to the ring radius, which must
        // equal the 0.5 of the torus row. A point at (0.6, 0, 0) gets (0.5, 0, 0). On the axis the
        // direction would be undefined, but the tube stays 0.4 away.
        const glm::vec2 flat(p.x, p.z);
        const glm::vec2 onRing = glm::normalize(flat) * 0.5f;
        return glm::vec3(onRing.x, 0.0f, onRing.y);
    };
    // The counts follow from the grids. The uv sphere has 11 rows of 17 vertices, one more than
    // its segments to close the seam, and 16 * 10 * 2 - 32 = 288 triangles, as a quad at a pole
    // keeps just one. Subdividing splits a triangle in four, so the icosphere has 20 * 4 = 80,
    // while the flat one shares no corners and has 20 * 3 = 60 vertices.
    const ShapeCase cases[] = {
        {"box",
         [] {
             return MeshFactory::Box({2.0f, 1.0f, 3.0f});
         },
         6.0f, 1e-4f, ORIGIN, 24, 12},
        {"rounded box",
         [] {
             return MeshFactory::Box(engine::BoxDef{.size = {2, 1, 3}, .bevel = 0.2f, .bevelSegments = 3});
         },
         RoundedBoxVolume({2, 1, 3}, 0.2f), 0.02f, ORIGIN, 6 * 8 * 8, -1},
        {"chamfered box",
         [] {
             return MeshFactory::Box(
                 engine::BoxDef{.size = {1, 1, 1}, .bevel = 0.1f, .bevelSegments = 1, .flat = true});
         },
         1.0f, 0.05f},
        {"uv sphere", [] { return MeshFactory::UvSphere({.radius = 1.0f, .segments = 16, .rings = 10}); },
         4.0f / 3.0f * PI, 0.08f, ORIGIN, 11 * 17, 16 * 10 * 2 - 2 * 16},
        {"flat uv sphere", [] { return MeshFactory::UvSphere({.radius = 1.0f, .flat = true}); },
         4.0f / 3.0f * PI, 0.08f},
        {"icosphere",
         [] { return MeshFactory::Icosphere({.radius = 1.0f, .subdivisions = 1, .flat = false}); },
         4.0f / 3.0f * PI, 0.15f, ORIGIN, 42, 80},
        {"flat icosphere", [] { return MeshFactory::Icosphere({.radius = 1.0f, .subdivisions = 0}); },
         IcosahedronVolume(1.0f), 1e-3f, ORIGIN, 60, 20},
        {"cylinder", [] { return MeshFactory::Cylinder({.radius = 1.0f, .height = 2.0f, .segments = 24}); },
         2.0f * PI, 0.02f, ORIGIN, -1, 24 * 4},
        {"faceted cylinder",
         [] {
             // Flat facets make an exact prism: eight triangles of 0.5 * sin(45 degrees) times the
             // height 2 give 5.657, so the tolerance is tight.
             return MeshFactory::Cylinder({.radius = 1.0f, .height = 2.0f, .segments = 8, .smooth = false});
         },
         8 * 0.5f * std::sin(2 * PI / 8) * 2.0f, 1e-3f},
        {"truncated cone",
         [] {
             return MeshFactory::Cylinder(
                 {.radius = 1.0f, .topRadius = 0.5f, .height = 3.0f, .segments = 32});
         },
         PI * 3.0f / 3.0f * (1.0f + 0.5f + 0.25f), 0.02f},
        {"cone", [] { return MeshFactory::Cone({.radius = 1.0f, .height = 3.0f, .segments = 32}); }, PI,
         0.02f, ORIGIN, -1, 32 * 2},
        {"capsule", [] { return MeshFactory::Capsule({.radius = 0.5f, .height = 3.0f, .segments = 24}); },
         PI * 0.25f * 2.0f + 4.0f / 3.0f * PI * 0.125f, 0.03f, ORIGIN, 2 * 5 * 25, -1},
        {"torus", [] { return MeshFactory::Torus({.radius = 0.5f, .tubeRadius = 0.1f, .segments = 32}); },
         2 * PI * PI * 0.5f * 0.01f, 0.08f, ringCentre, 11 * 33, 32 * 10 * 2},
        {"lathe egg",
         [] {
             engine::LatheDef def;
             def.segments = 20;
             for (int i = 0; i <= 12; ++i) {
                 const float t = PI * i / 12;
                 def.profile.push_back({std::sin(t), std::cos(t)});
             }
             return MeshFactory::Lathe(def);
         },
         4.0f / 3.0f * PI, 0.05f},
        {"lathe cup given bottom up",
         [] {
             return MeshFactory::Lathe({.profile = {{0, -1}, {1, -1}, {1, 1}, {0, 1}}, .segments = 32});
         },
         2.0f * PI, 0.02f},
        {"extruded star",
         [] {
             engine::ExtrusionDef def;
             def.depth = 0.5f;
             for (int i = 0; i < 10; ++i) {
                 // Tips at radius 1 alternate with valleys at 0.5, so the outline is concave. A
                 // cap over ten corners takes 10 - 2 = 8 triangles and a side two, 36 together.
                 const float r = i % 2 == 0 ? 1.0f : 0.5f;
                 const float a = -2 * PI * i / 10; // clockwise: the factory must cope
                 def.outline.push_back({r * std::sin(a), r * std::cos(a)});
             }
             return MeshFactory::Extrusion(def);
         },
         // Ten triangles of the centre, tip and valley.
         10 * 0.5f * 1.0f * 0.5f * std::sin(2 * PI / 10) * 0.5f, 1e-3f, ORIGIN, -1, 2 * 8 + 10 * 2},
        {"smooth extruded circle",
         [] {
             engine::ExtrusionDef def;
             def.depth = 1.0f;
             // Smooth sides share corners with their neighbours and need 24 vertices at either
             // end. The caps need another 24 at either end because their normals differ, 96
             // together.
             def.smoothSides = true;
             for (int i = 0; i < 24; ++i) {
                 def.outline.push_back({std::cos(2 * PI * i / 24), std::sin(2 * PI * i / 24)});
             }
             return MeshFactory::Extrusion(def);
         },
         PI, 0.02f, ORIGIN, 2 * 24 + 2 * 24, -1},
    };
    for (const ShapeCase& shape : cases) {
        ExpectWellFormed(shape);
    }
}

TEST(MeshFactoryTest, PlaneFacesUpWithGridCounts) {
    const auto plane = MeshFactory::Plane({.size = {4.0f, 2.0f}, .subdivisions = 3});
    EXPECT_EQ(plane->vertices.size(), 16u);
    EXPECT_EQ(plane->TriangleCount(), 18);
    for (size_t i = 0; i < plane->indices.size(); i += 3) {
        const glm::vec3& a = plane->vertices[plane->indices[i]].position;
        const glm::vec3& b = plane->vertices[plane->indices[i + 1]].position;
        const glm::vec3& c = plane->vertices[plane->indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    EXPECT_EQ(plane->BoundsMin(), glm::vec3(-2.0f, 0.0f, -1.0f));
    EXPECT_EQ(plane->BoundsMax(), glm::vec3(2.0f, 0.0f, 1.0f));
}

TEST(MeshFactoryTest, AppendPlacesTurnsAndKeepsWindingUnderMirror) {
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    Mesh merged;
    merged.Append(*box, glm::translate(glm::mat4(1.0f), {3, 0, 0}), {1, 0, 0, 1});
    merged.BeginSubMesh();
    // A negative scale on one axis mirrors the box. Without reversing its triangles the signed
    // total below would be 1 - 2 = -1 instead of 3.
    merged.Append(*box, glm::scale(glm::mat4(1.0f), {-2, 1, 1}));
    ASSERT_EQ(merged.SubMeshCount(), 2);
    EXPECT_EQ(merged.GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(merged.GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(merged.GetSubMesh(1).indexCount, 36u);
    // Two boxes of volume 1 and 2, both still wound outward.
    EXPECT_NEAR(SignedVolume(merged), 3.0f, 1e-4f);
    EXPECT_EQ(merged.vertices.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(merged.BoundsMin().x, -1.0f);
    EXPECT_FLOAT_EQ(merged.BoundsMax().x, 3.5f);
    for (const Mesh::Vertex& v : merged.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
}

TEST(MeshFactoryTest, FlatAndSmoothNormalsFollowTheSurface) {
    auto sphere = MeshFactory::UvSphere({.radius = 1.0f, .segments = 8, .rings = 6});
    const uint32_t changedAt = sphere->Version();
    sphere->MakeFlat();
    EXPECT_NE(sphere->Version(), changedAt) << "a changed mesh must upload again";
    EXPECT_EQ(sphere->vertices.size(), sphere->indices.size());
    for (size_t i = 0; i < sphere->indices.size(); i += 3) {
        // Relies on corner i being vertex i after MakeFlat, when no two triangles share a vertex.
        EXPECT_EQ(sphere->vertices[i].normal, sphere->vertices[i + 1].normal);
    }
    // Smoothing a welded sphere again gives normals close to the radial direction.
    auto welded = MeshFactory::Icosphere({.radius = 2.0f, .subdivisions = 2, .flat = false});
    for (Mesh::Vertex& v : welded->vertices) {
        // Wrong on purpose, so the check below passes only if the normals were really recomputed.
        // A dot product of 0.99 allows about 8 degrees.
        v.normal = {0, 1, 0};
    }
    welded->RecalculateNormals();
    for (const Mesh::Vertex& v : welded->vertices) {
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.99f);
    }
}

} // namespace
