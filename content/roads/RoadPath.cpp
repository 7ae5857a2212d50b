/*
 * Evaluates a road's centre line from its list of stretches. At walks the stretches from the
 * origin and adds up position and heading; Point, Heading and Samples all go through it, so
 * meshes, colliders and placed objects agree on where the road runs.
 */
#include "content/roads/RoadPath.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr float BEND_STEP = 6.0f; // degrees of turn between two samples of a bend
} // namespace

RoadPath::RoadPath(std::vector<RoadStretch> stretches) : stretches_(std::move(stretches)) {
    for (const RoadStretch& stretch : stretches_) {
        length_ += stretch.length;
    }
}

glm::vec3 RoadPath::Forward(float yaw) {
    const float a = glm::radians(yaw);
    return {std::sin(a), 0.0f, std::cos(a)};
}

glm::vec3 RoadPath::Right(float yaw) {
    const float a = glm::radians(yaw);
    return {std::cos(a), 0.0f, -std::sin(a)};
}

// A distance on a joint ends one stretch in full and adds nothing from the next.
RoadPath::Sample RoadPath::At(float distance) const {
    distance = std::clamp(distance, 0.0f, length_);
    Sample at;
    float travelled = 0.0f;
    for (const RoadStretch& stretch : stretches_) {
        const float along = std::min(distance - travelled, stretch.length);
        if (stretch.turn == 0.0f) {
            at.position += Forward(at.yaw) * along;
        } else {
            // Constant curvature: the heading turns evenly along the stretch.
            const float curvature = glm::radians(stretch.turn) / stretch.length;
            const float from = glm::radians(at.yaw);
            const float to = from + curvature * along;
            // The integral of Forward over the arc. A 10 m bend of 90 degrees ends 6.37 m along
            // both x and z. Straights need their own branch because the curvature divides here,
            // and a bend needs a length above zero.
            at.position.x += (std::cos(from) - std::cos(to)) / curvature;
            at.position.z += (std::sin(to) - std::sin(from)) / curvature;
            at.yaw += stretch.turn * along / stretch.length;
        }
        travelled += along;
        if (along < stretch.length) {
            break;
        }
    }
    at.distance = travelled;
    return at;
}

glm::vec3 RoadPath::Point(float distance, float side, float height) const {
    const Sample at = At(distance);
    return at.position + Right(at.yaw) * side + glm::vec3(0.0f, height, 0.0f);
}

glm::quat RoadPath::Heading(float distance) const {
    return glm::angleAxis(glm::radians(At(distance).yaw), glm::vec3(0, 1, 0));
}

std::vector<RoadPath::Sample> RoadPath::Samples() const {
    std::vector<Sample> samples{At(0.0f)};
    float start = 0.0f;
    for (const RoadStretch& stretch : stretches_) {
        // A bend of 45 degrees gets 8 steps, a straight just one. Counting from 1 keeps a joint
        // from appearing twice.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(stretch.turn) / BEND_STEP)));
        for (int i = 1; i <= steps; ++i) {
            samples.push_back(At(start + stretch.length * static_cast<float>(i) / static_cast<float>(steps)));
        }
        start += stretch.length;
    }
    return samples;
}

} // namespace content
