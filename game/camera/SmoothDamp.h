#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace game {

// Critically damped smoothing of a point towards a goal: moves `current`
// towards `target` as a spring without overshoot that settles in about
// `smoothTime` seconds. `velocity` is the running state (units per second),
// kept by the caller between frames. A zero or negative delta leaves
// everything as it is (a paused game).
inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Landing past the goal would read as a wobble: stop on it instead.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

} // namespace game
