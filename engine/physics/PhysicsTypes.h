#pragma once

#include <glm/glm.hpp>

namespace engine {

// A local axis of an object.
enum class Axis { X, Y, Z };

enum class ShapeKind { SPHERE, CAPSULE, BOX };

// A collision shape in the local units of the object that carries it; the
// object's world scale is applied on top. Only the fields of the kind count.
struct PhysicsShape {
    ShapeKind kind = ShapeKind::SPHERE;
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: full length, caps included (at least 2 * radius)
    Axis axis = Axis::Y;  // capsule: the axis it lies along
    glm::vec3 size{1.0f}; // box: full edge lengths

    bool operator==(const PhysicsShape&) const = default;
};

enum class JointKind { CONE_TWIST, HINGE };

// Angular limits of a joint, in degrees, measured from the pose in which the
// joint was made. A hinge turns about its axis between lowerLimit and
// upperLimit. A cone-twist joint twists about its axis within +-twistSpan and
// swings away from it within +-swingSpan1 and +-swingSpan2; for an axis along
// the bone's +-y, swing 1 turns about the bone's z (sideways for a bone whose
// forward is +z) and swing 2 about its x (forward and back).
struct JointLimits {
    float swingSpan1 = 45.0f;
    float swingSpan2 = 45.0f;
    float twistSpan = 30.0f;
    float lowerLimit = -90.0f;
    float upperLimit = 90.0f;
};

} // namespace engine
