#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Material;
} // namespace engine

namespace game {

// Switches the "_StencilRef" shader property of the renderers on its object
// and below. The renderers under objects named "Popcorn" share one material
// made for them, so they stencil as one shape.
class StencylController : public engine::Component {
public:
    static constexpr const char* STENCIL_REF = "_StencilRef";

    // Shared by every controller; made from the first "Popcorn" renderer's
    // material, all properties copied, with the reference set to 1.
    static std::shared_ptr<engine::Material> _stencilMaterial;

    // The "Popcorn" renderers get the shared material; every other renderer
    // whose material has the property gets it set to 1 on its own copy.
    void EnableStencil();
    // Flips the property between 0 and 1 on every renderer that has it
    // (a material shared by several of them flips once).
    void ToggleMaterial();

protected:
    void OnStart() override;
};

} // namespace game
