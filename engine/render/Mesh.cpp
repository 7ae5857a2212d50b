/*
 * Edits a mesh's vertices and triangles on the CPU. The methods that change this data raise the
 * version, which tells the renderer that its uploaded copy is old. Append and MarkChanged also
 * refresh the bounds; MakeFlat, RecalculateNormals and SetColor leave them alone. Code that writes
 * to the public vectors itself should finish with MarkChanged. To build a mesh with several
 * materials, call BeginSubMesh and then Append the parts for each one.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Assert.h"
#include "engine/render/GpuMeshes.h"

#include <algorithm>
#include <limits>

namespace engine {

Mesh::~Mesh() {
    GpuMeshes::Forget(*this);
}

// GPU handles and version keep their defaults, so the copy owns no GPU objects and gets an upload
// of its own.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), subMeshes(other.subMeshes),
      boundsMin_(other.boundsMin_), boundsMax_(other.boundsMax_) {
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        indices = other.indices;
        subMeshes = other.subMeshes;
        boundsMin_ = other.boundsMin_;
        boundsMax_ = other.boundsMax_;
        // Counts on from our own version instead of copying other's: if ours was uploaded at 3 and
        // other also stood at 3, the change would go unnoticed.
        ++version_; // our GPU copy, if any, is now stale
    }
    return *this;
}

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) {
        FRUTTY_ASSERT(index == 0, "a mesh without submesh entries has only submesh 0");
        return {0, static_cast<uint32_t>(indices.size())};
    }
    FRUTTY_ASSERT(index >= 0 && index < static_cast<int>(subMeshes.size()), "submesh index out of range");
    return subMeshes[index];
}

void Mesh::BeginSubMesh() {
    const auto end = static_cast<uint32_t>(indices.size());
    // Indices added so far belonged to the implicit single submesh, so the first call gives them
    // an explicit entry: 36 indices become {0, 36}, followed by the new {36, 0}.
    if (subMeshes.empty()) {
        if (end == 0) {
            subMeshes.push_back({0, 0});
            return;
        }
        subMeshes.push_back({0, end});
    }
    subMeshes.push_back({end, 0});
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    FRUTTY_ASSERT(&other != this, "append a copy of the mesh, not the mesh itself");
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1,
    // 1), the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns triangles inside out; swap two corners to keep the winding rule.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                            length > 0.0f ? n / length : v.normal, v.color * tint});
    }
    indices.reserve(indices.size() + other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    if (!subMeshes.empty()) {
        subMeshes.back().indexCount = static_cast<uint32_t>(indices.size()) - subMeshes.back().firstIndex;
    }
    RecalculateBounds();
    ++version_;
}

void Mesh::MakeFlat() {
    std::vector<Vertex> flat;
    flat.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex a = vertices[indices[i]];
        Vertex b = vertices[indices[i + 1]];
        Vertex c = vertices[indices[i + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        const float length = glm::length(cross);
        // Degenerate triangles (poles of a sphere) keep their smooth normal.
        const glm::vec3 n = length > 1e-12f ? cross / length : a.normal;
        a.normal = b.normal = c.normal = n;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    vertices = std::move(flat);
    // Corners keep their places in the index list, so submesh ranges stay valid; triangle 2 now
    // uses vertices 6, 7 and 8.
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<uint32_t>(i);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]].position;
        const glm::vec3& b = vertices[indices[i + 1]].position;
        const glm::vec3& c = vertices[indices[i + 2]].position;
        // Unnormalised: larger faces weigh more, which keeps thin slivers from bending normals.
        const glm::vec3 n = glm::cross(b - a, c - a);
        sums[indices[i]] += n;
        sums[indices[i + 1]] += n;
        sums[indices[i + 2]] += n;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(sums[i]);
        // A vertex without faces, or whose faces cancel out, has no direction to normalise and
        // keeps its old normal.
        if (length > 1e-12f) {
            vertices[i].normal = sums[i] / length;
        }
    }
    ++version_;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex& v : vertices) {
        v.color = color;
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
        return;
    }
    glm::vec3 lo(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() is the smallest positive normal one and would
    // give a wrong maximum for a mesh lying wholly below zero.
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsMin_ = lo;
    boundsMax_ = hi;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

} // namespace engine
