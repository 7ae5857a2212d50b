#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace content {

// A character's outfit is several meshes on different bones, but a skin
// change swaps the material of one renderer only (the fighter's body
// renderer). This keeps the other outfit pieces (sleeves, belly) dressed in
// whatever material that renderer has, checked after every frame's updates.
class OutfitSync : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> source;
    std::vector<engine::Ref<engine::MeshRenderer>> followers;

    // Copies the source's material to the followers now.
    void Apply();

protected:
    void OnStart() override;
    void OnAfterUpdate() override;

private:
    std::shared_ptr<engine::Material> applied_;
};

} // namespace content
