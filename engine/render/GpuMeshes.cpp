#include "engine/render/GpuMeshes.h"

#include "engine/render/Mesh.h"

#include "engine/render/Gl.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// The set holds plain pointers to meshes that own GL objects; the two lists hold ids that no mesh
// refers to any more.
struct State {
    std::unordered_set<Mesh*> uploaded;
    std::vector<GLuint> deadArrays;
    std::vector<GLuint> deadBuffers;
};

// Never destroyed: meshes held by other statics may die after it at exit.
State& Shared() {
    static State* state = new State;
    return *state;
}

} // namespace

void GpuMeshes::DescribeVertices() {
    constexpr GLsizei stride = sizeof(Mesh::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, color)));
}

void GpuMeshes::Bind(const Mesh& constMesh) {
    // The GPU copy is a cache of the data; filling it does not change the mesh.
    Mesh& mesh = const_cast<Mesh&>(constMesh);
    if (mesh.vertexArray_ == 0) {
        glGenVertexArrays(1, &mesh.vertexArray_);
        glGenBuffers(1, &mesh.vertexBuffer_);
        glGenBuffers(1, &mesh.indexBuffer_);
        glBindVertexArray(mesh.vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer_);
        // The vertex array records this index buffer binding, so its own array must be bound
        // first. The upload below relies on that record and binds only the vertex buffer again,
        // which a vertex array does not restore.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer_);
        DescribeVertices();
        Shared().uploaded.insert(&mesh);
    } else {
        glBindVertexArray(mesh.vertexArray_);
    }
    // An unchanged mesh skips the upload, so edited data reaches the GPU only once version_
    // differs from the uploaded one.
    if (mesh.uploadedVersion_ != mesh.version_) {
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        mesh.uploadedVersion_ = mesh.version_;
    }
}

void GpuMeshes::CollectGarbage() {
    State& state = Shared();
    if (!state.deadArrays.empty()) {
        glDeleteVertexArrays(static_cast<GLsizei>(state.deadArrays.size()), state.deadArrays.data());
        // GL may reuse deleted ids, so leaving them queued could later delete a newer mesh's
        // objects.
        state.deadArrays.clear();
    }
    if (!state.deadBuffers.empty()) {
        glDeleteBuffers(static_cast<GLsizei>(state.deadBuffers.size()), state.deadBuffers.data());
        state.deadBuffers.clear();
    }
}

void GpuMeshes::ReleaseAll() {
    State& state = Shared();
    for (Mesh* mesh : state.uploaded) {
        state.deadArrays.push_back(mesh->vertexArray_);
        state.deadBuffers.push_back(mesh->vertexBuffer_);
        state.deadBuffers.push_back(mesh->indexBuffer_);
        // Zero ids make the next Bind create new objects, and make Forget return early when the
        // mesh dies after the context.
        mesh->vertexArray_ = mesh->vertexBuffer_ = mesh->indexBuffer_ = 0;
        mesh->uploadedVersion_ = 0;
    }
    state.uploaded.clear();
    CollectGarbage();
}

void GpuMeshes::Forget(Mesh& mesh) {
    // A mesh that was never bound, or was already released, has nothing to queue.
    if (mesh.vertexArray_ == 0) {
        return;
    }
    State& state = Shared();
    // Without this, ReleaseAll would later follow a pointer to a destroyed mesh.
    state.uploaded.erase(&mesh);
    state.deadArrays.push_back(mesh.vertexArray_);
    state.deadBuffers.push_back(mesh.vertexBuffer_);
    state.deadBuffers.push_back(mesh.indexBuffer_);
    mesh.vertexArray_ = mesh.vertexBuffer_ = mesh.indexBuffer_ = 0;
}

} // namespace engine
