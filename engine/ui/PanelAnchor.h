#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class PanelCamera;

// Holds its object (a widget with a RectTransform) at the world point where
// `view`'s stage shows the widget's centre, so the 3D objects parented under
// it are drawn by that panel camera inside the widget: they follow it while
// a list scrolls or a tween moves it, grow and shrink with the scales of the
// widgets above it, and are cut at the panel's edges. The object's own
// local scale and rotation are left to the designer (a model's size and
// turn on the stage).
//
// Places itself after each frame's updates, once the layout and the
// drag-scroll view have moved the widgets (create it after them).
class PanelAnchor : public Component {
public:
    // Designer settings.
    Ref<PanelCamera> view;
    float depth = 5.0f; // world units in front of the camera

    // Moves the object now.
    void Place();

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;
};

} // namespace engine
