#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide look: exponential-squared fog and the ambient light. Cameras can
// opt out of fog for their own picture.
struct RenderSettings {
    bool fog = true;
    float fogDensity = 0.0f; // per world unit; 0 draws no fog
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec3 ambientColor{0.45f, 0.45f, 0.5f};
};

} // namespace engine
