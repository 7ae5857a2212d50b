/*
 * On start, walks the renderers below the object and sets their stencil reference, either on the
 * shared popcorn material or through the renderer's own one. ToggleMaterial later walks the same
 * renderers and flips whatever materials they hold by then. The popcorn material is static, so
 * controllers after the first reuse it.
 */
#include "game/fx/StencylController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

namespace game {

std::shared_ptr<engine::Material> StencylController::_stencilMaterial;

void StencylController::OnStart() {
    EnableStencil();
}

void StencylController::EnableStencil() {
    for (engine::MeshRenderer* renderer : Object().GetAllInChildren<engine::MeshRenderer>(true)) {
        const std::shared_ptr<engine::Material>& material = renderer->GetSharedMaterial();
        if (!material) {
            continue;
        }
        // A renderer on a root object has no parent, so the pointer is tested before its name is
        // read.
        const engine::Transform* parent = renderer->GetTransform().Parent();
        const bool popcorn = parent && parent->Object().Name() == "Popcorn";
        if (material->HasProperty(STENCIL_REF) && popcorn) {
            if (!_stencilMaterial) {
                _stencilMaterial = material->Clone();
                _stencilMaterial->SetInt(STENCIL_REF, 1);
            }
            renderer->SetSharedMaterial(0, _stencilMaterial);
        } else {
            renderer->GetMaterial().SetInt(STENCIL_REF, 1);
        }
    }
}

void StencylController::ToggleMaterial() {
    // Each material once: the popcorn's shared one would otherwise flip back
    // and forth once per kernel.
    std::vector<engine::Material*> flipped;
    for (engine::MeshRenderer* renderer : Object().GetAllInChildren<engine::MeshRenderer>(true)) {
        engine::Material* material = renderer->GetSharedMaterial().get();
        if (!material || !material->HasProperty(STENCIL_REF) ||
            std::find(flipped.begin(), flipped.end(), material) != flipped.end()) {
            continue;
        }
        // Adding one modulo two swaps the values: 0 becomes 1, and 1 becomes 2 % 2 = 0.
        material->SetInt(STENCIL_REF, (material->GetInt(STENCIL_REF) + 1) % 2);
        flipped.push_back(material);
    }
}

} // namespace game
