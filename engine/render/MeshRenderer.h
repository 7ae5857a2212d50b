#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Draws a mesh with one material per submesh. Submeshes beyond the material
// list use the last material; a renderer without materials draws plain white.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    // A coarser cut of `mesh`, drawn instead by cameras farther than
    // `farDistance` from the mesh's bounds: far away its triangles would be
    // a pixel or two each, and a software rasteriser pays for every one.
    std::shared_ptr<Mesh> farMesh;
    float farDistance = 0.0f;
    // Hidden renderers keep their hooks running but draw nothing.
    bool visible = true;

    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    // The material at `index` as set (shared with whoever else holds it); null if none.
    const std::shared_ptr<Material>& GetSharedMaterial(int index = 0) const;
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
    // Grows the list if needed; forgets a per-renderer copy held at that slot.
    void SetSharedMaterial(int index, std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of the material at `index`, cloned on first use
    // and kept until the slot is set again: changing it affects no other object.
    // The reference stays valid until the slot is set again or the renderer dies.
    Material& GetMaterial(int index = 0);

    // Every renderer that is enabled on an object active in the hierarchy, of
    // every world, in no particular order. Read by the renderer.
    static const std::vector<MeshRenderer*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class> friend class RenderRegistry;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
    int registryIndex_ = -1;
};

} // namespace engine
