#pragma once

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

// Which interface widget a screen point touches: images and texts marked as
// raycast targets on active canvases, unless a canvas group above them stops raycasts.
class UiHitTest {
public:
    // True when the point (screen pixels, origin top left) is over any such widget.
    static bool IsOverInterface(glm::vec2 screenPoint);
    // The top-most widget object under the point (drawn last), or null.
    static SceneObject* TopmostAt(glm::vec2 screenPoint);
};

} // namespace engine
