/*
 * Gives a collider a spherical shape, built from the current radius each time Shape() is called.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius(radius) {}

    float radius; // local units

    PhysicsShape Shape() const override { return {.kind = ShapeKind::SPHERE, .radius = radius}; }
};

} // namespace engine
