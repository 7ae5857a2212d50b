#pragma once

#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class Mesh;

// Paints meshes into a sprite on the CPU: a picture of a 3D object for an
// interface image (a shop cell), made once, with or without a GPU (so it is
// the same headless). Orthographic, from a chosen direction, fitted to the
// parts' bounds; lit by one light with soft wrap-around shading and a rim,
// like the scene shader; depth-tested; 3x3 samples per pixel; transparent
// around the object, with a thin dark outline that keeps it readable on any
// background.
class MeshPainter {
public:
    struct Part {
        const Mesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f}; // times the vertex colours
    };
    struct Settings {
        int size = 128;                          // pixels, square
        glm::vec3 viewEuler{15.0f, 30.0f, 0.0f}; // the camera's turn, degrees (x pitch down, y yaw)
        glm::vec3 toLight{0.4f, 0.8f, 0.45f};    // towards the light, in view space before the turn
        float ambient = 0.45f;
        float margin = 0.1f; // of the picture left around the object
        glm::vec4 outline{0.12f, 0.06f, 0.22f, 0.85f};
    };

    // Null (and a log line) when there is nothing to paint.
    static std::shared_ptr<Sprite> Paint(const std::vector<Part>& parts, const Settings& settings);
};

} // namespace engine
