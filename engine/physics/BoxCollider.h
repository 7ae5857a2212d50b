#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size(size) {}

    glm::vec3 size; // full edge lengths, local units

    PhysicsShape Shape() const override { return {.kind = ShapeKind::BOX, .size = size}; }
};

} // namespace engine
