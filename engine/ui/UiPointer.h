#pragma once

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

// The widget a finger event lands on, for the interactive widgets (buttons,
// text fields, scroll views). Every widget that hears the same finger event
// asks here, so the widget tree is searched once per event rather than once
// per listener, and a callback that changes the interface halfway through an
// event (opens a panel) does not redirect the rest of that event.
class UiPointer {
public:
    // The top-most widget object under the point (screen pixels, origin top
    // left), as UiHitTest::TopmostAt, remembered for the rest of the frame.
    static SceneObject* TargetAt(glm::vec2 screenPoint);
    // Forgets the remembered answer. Interactive widgets call it as they
    // enable and disable, which also covers an engine being replaced (tests).
    static void Invalidate();
};

} // namespace engine
