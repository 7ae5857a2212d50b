#pragma once

namespace engine {

class Mesh;

// The GPU copies of meshes. Meshes can outlive the GL context (templates and
// cached assets are released after the window closes), so a mesh never calls
// GL itself: its destructor only queues its buffer ids here, and the renderer
// deletes them while its context is current. Single-threaded, like the engine.
class GpuMeshes {
public:
    // Uploads the mesh if it has no GPU copy or an outdated one, and binds its
    // vertex array. Needs a current GL context.
    static void Bind(const Mesh& mesh);
    // Points the bound vertex array's attributes 0 to 2 (position, normal,
    // colour) at the Mesh::Vertex fields of the bound array buffer.
    static void DescribeVertices();
    // Deletes the buffers of meshes destroyed since the last call. Needs a current context.
    static void CollectGarbage();
    // Deletes every GPU copy (the context is about to go away); meshes upload
    // again if drawn in a new context.
    static void ReleaseAll();

    // Bookkeeping called by Mesh.
    static void Forget(Mesh& mesh);
};

} // namespace engine
