#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>

namespace content {

// Glues primitive shapes into one mesh, each tinted through its vertex
// colours, so a many-coloured prop (a hat, a frutty with its leaf) draws as
// one renderer with a white material.
class MeshComposer {
public:
    struct Placement {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f}; // degrees, Transform's Euler order
        glm::vec3 scale{1.0f};
    };

    MeshComposer& Add(const engine::Mesh& shape, const Placement& placement, const glm::vec4& color);
    MeshComposer& Add(const std::shared_ptr<engine::Mesh>& shape, const Placement& placement,
                      const glm::vec4& color) {
        return Add(*shape, placement, color);
    }
    std::shared_ptr<engine::Mesh> Finish();

private:
    std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>();
};

} // namespace content
