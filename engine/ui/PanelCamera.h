#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class RectTransform;

// Shows 3D objects inside a UI panel. On an object with a Camera: after each
// frame's updates (and when enabled) the camera is fitted to the panel's
// screen rect, draws only `layerMask`, clears depth only and draws after the
// main camera. The camera is disabled while the panel is inactive in the
// hierarchy (or missing) and enabled again when it shows.
//
// Draw order, chosen per panel with `overUi`:
// - false (default): the camera draws in the 3D pass, before every canvas.
//   What should appear behind the objects must then be 3D itself (a backing
//   mesh on the same layer, seen by this camera) and the canvas must leave the
//   panel's area clear; in exchange anything a canvas draws over the panel
//   (a popup, the pause panel) covers the objects, as it should.
// - true: the camera draws after the canvases (Camera::drawOverUi), so the
//   panel's background can be an ordinary image. With `overCanvasOrder`
//   left at its default the objects show through everything; set it to the
//   panel's canvas sortOrder and the canvases above (pop-ups, dialogs) cover
//   them, where the loop draws with a layered overlay.
//
// An orthographic panel camera with worldUnitsPerCanvasUnit set maps the
// panel's canvas units onto a stage in front of it: PanelAnchor holds 3D
// objects at the place of a widget, so they move with it (scrolled lists,
// tweens) and are cut at the panel's edges like the rest of its content.
class PanelCamera : public Component {
public:
    // Render layer kept for objects shown in interface panels; the main
    // camera should leave it out of its mask.
    static constexpr int INTERFACE_LAYER = 5;

    // Designer settings.
    Ref<RectTransform> panel;                   // the screen area; its activity switches the camera
    uint32_t layerMask = 1u << INTERFACE_LAYER; // written to the camera's cullingMask
    float depth = 10.0f;                        // written to the camera's depth; above the main camera's 0
    bool overUi = false;                        // written to the camera's drawOverUi (see above)
    // For an orthographic camera, > 0 sizes the view so that one canvas unit
    // of the panel spans this many world units (a stage can then be laid out
    // in the panel's units). 0 leaves orthographicSize alone.
    float worldUnitsPerCanvasUnit = 0.0f;
    // With overUi: the canvas sortOrder the objects are drawn above (see above).
    int overCanvasOrder = Camera::MAX_SORT_ORDER;

    // The world point `depth` world units in front of the camera that shows
    // at `canvasPoint` (canvas units, y up) of the panel's canvas. Needs an
    // orthographic camera and worldUnitsPerCanvasUnit > 0; else the camera's
    // own position.
    glm::vec3 CanvasToWorld(glm::vec2 canvasPoint, float depth) const;
    // Half the panel's width in world units on the stage (0 without a panel).
    float ViewHalfWidth() const;

    // Applies the settings and the panel's rect to the camera now; the hooks
    // call it, a caller needs it only after moving the panel mid-frame.
    void Fit();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnAfterUpdate() override;

private:
    bool reportedNoCanvas_ = false;
};

} // namespace engine
