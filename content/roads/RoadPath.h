#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace content {

// One stretch of a road's centre line: straight, or a bend of constant
// curvature that turns by `turn` degrees over its length (positive: right).
struct RoadStretch {
    float length = 10.0f; // metres along the centre line
    float turn = 0.0f;    // degrees
};

// The centre line of a road piece in the piece's own space: it starts at the
// origin heading along +z and runs through its stretches at height 0.
// Distances are measured along the line.
class RoadPath {
public:
    // A point of the line: where it is and which way it heads (yaw in degrees).
    struct Sample {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        float distance = 0.0f;
    };

    explicit RoadPath(std::vector<RoadStretch> stretches);

    float Length() const { return length_; }
    const std::vector<RoadStretch>& Stretches() const { return stretches_; }
    // Exact point at `distance` (clamped to the line).
    Sample At(float distance) const;
    // `side` metres to the right of the line (negative: left), `height` above it.
    glm::vec3 Point(float distance, float side, float height = 0.0f) const;
    // The rotation that looks along the line at `distance`.
    glm::quat Heading(float distance) const;
    // The line cut finely enough for meshes and colliders: the ends of every
    // stretch, and bends every few degrees.
    std::vector<Sample> Samples() const;

    static glm::vec3 Forward(float yaw);
    static glm::vec3 Right(float yaw);

private:
    std::vector<RoadStretch> stretches_;
    float length_ = 0.0f;
};

} // namespace content
