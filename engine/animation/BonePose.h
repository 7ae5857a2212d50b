#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

// The local placement of one bone, as a clip samples it and as the animator
// blends it. Which fields mean anything is told by a separate channel mask
// (a track that only rotates leaves position and scale to whoever set them).
struct BonePose {
    // Channel bits of a mask.
    static constexpr uint8_t ROTATION = 1;
    static constexpr uint8_t POSITION = 2;
    static constexpr uint8_t SCALE = 4;

    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
};

} // namespace engine
