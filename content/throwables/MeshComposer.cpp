/*
 * Bakes placed, tinted shapes into one mesh through chained Add calls, after which Finish hands
 * that mesh over and leaves the composer without one, so neither call may follow it.
 */
#include "content/throwables/MeshComposer.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace content {

MeshComposer& MeshComposer::Add(const engine::Mesh& shape, const Placement& placement,
                                const glm::vec4& color) {
    // Read right to left: scale first, then rotation, then translation.
    const glm::mat4 matrix = glm::translate(glm::mat4(1.0f), placement.position) *
                             glm::mat4_cast(engine::Transform::FromEuler(placement.rotation)) *
                             glm::scale(glm::mat4(1.0f), placement.scale);
    mesh_->Append(shape, matrix, color);
    return *this;
}

std::shared_ptr<engine::Mesh> MeshComposer::Finish() {
    mesh_->RecalculateBounds();
    return std::move(mesh_);
}

} // namespace content
