#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Triangle mesh data on the CPU, uploaded to the GPU by the renderer the
// first time it is drawn and again after MarkChanged(). Meshes are shared
// (std::shared_ptr) between renderers; edit them before they are drawn or
// call MarkChanged() afterwards.
//
// Winding: seen from the side a triangle's normal points to, its corners run
// counter-clockwise, i.e. cross(b - a, c - a) points along the normal.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f}; // unit length
        glm::vec4 color{1.0f};              // multiplied with the material colour
    };
    // A run of `indexCount` indices starting at `firstIndex`, drawn with one material.
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
    // Empty means one submesh over all indices.
    std::vector<SubMesh> subMeshes;

    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Appends `other` (all of it, as part of the last submesh) placed by `transform`;
    // normals follow the transform. A non-zero `tint` multiplies its vertex colours.
    // Merging static parts into one mesh saves draw calls.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
                const glm::vec4& tint = glm::vec4(1.0f));
    // Starts a new submesh at the current end of the index list; later appends go into it.
    void BeginSubMesh();
    // Gives every triangle its own corners and its face normal: the faceted low-poly look.
    void MakeFlat();
    // Recomputes smooth normals by averaging the faces around each shared vertex.
    void RecalculateNormals();
    void SetColor(const glm::vec4& color);

    // Axis-aligned bounds of the vertices, in mesh space; refreshed by
    // RecalculateBounds() (the factory and MarkChanged() call it).
    const glm::vec3& BoundsMin() const { return boundsMin_; }
    const glm::vec3& BoundsMax() const { return boundsMax_; }
    void RecalculateBounds();

    // Call after editing the data of a mesh that may already have been drawn.
    void MarkChanged();
    // Bumped by MarkChanged(); the renderer re-uploads when it differs from what it has.
    uint32_t Version() const { return version_; }

private:
    friend class GpuMeshes;

    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    uint32_t version_ = 1;
    // GPU objects, owned through GpuMeshes (0 while not uploaded).
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    uint32_t uploadedVersion_ = 0;
};

} // namespace engine
