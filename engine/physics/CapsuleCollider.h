#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with half-sphere caps lying along one local axis of its object.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis direction = Axis::Y)
        : radius(radius), height(height), direction(direction) {}

    float radius; // local units
    float height; // full length including both caps; less than 2 * radius counts as a sphere
    Axis direction;

    PhysicsShape Shape() const override {
        return {.kind = ShapeKind::CAPSULE, .radius = radius, .height = height, .axis = direction};
    }
};

} // namespace engine
