/*
 * Keeps a renderer's material slots and its entry in the registry of enabled renderers. Two lists
 * run in parallel, the materials and a flag telling whether a slot holds this renderer's own copy,
 * so a change to the length of one must be made to the other.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Assert.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

using Registry = RenderRegistry<MeshRenderer>;

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)) {
    if (material) {
        SetSharedMaterial(0, std::move(material));
    }
}

MeshRenderer::~MeshRenderer() {
    Registry::Remove(this, registryIndex_);
}

const std::shared_ptr<Material>& MeshRenderer::GetSharedMaterial(int index) const {
    // Gives the returned reference something lasting to point at when the index is out of range.
    static const std::shared_ptr<Material> none;
    return index >= 0 && index < MaterialCount() ? materials_[index] : none;
}

void MeshRenderer::SetSharedMaterial(int index, std::shared_ptr<Material> material) {
    FRUTTY_ASSERT(index >= 0 && index < 64, "material slots are counted from 0, one per submesh");
    if (index >= MaterialCount()) {
        // Slots skipped over stay null: setting slot 3 on a list of one leaves 1 and 2 empty.
        materials_.resize(index + 1);
        ownCopy_.resize(index + 1, false);
    }
    materials_[index] = std::move(material);
    // Without this reset GetMaterial would hand out the newly shared material for editing instead
    // of cloning it.
    ownCopy_[index] = false;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

Material& MeshRenderer::GetMaterial(int index) {
    FRUTTY_ASSERT(index >= 0 && index < 64, "material slots are counted from 0, one per submesh");
    if (index >= MaterialCount()) {
        SetSharedMaterial(index, nullptr);
    }
    if (!ownCopy_[index]) {
        materials_[index] = materials_[index] ? materials_[index]->Clone() : std::make_shared<Material>();
        ownCopy_[index] = true;
    }
    return *materials_[index];
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Registry::Items();
}

void MeshRenderer::OnEnable() {
    Registry::Add(this, registryIndex_);
}

void MeshRenderer::OnDisable() {
    Registry::Remove(this, registryIndex_);
}

} // namespace engine
