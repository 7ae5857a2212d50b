/*
 * Fits a Camera to a UI panel and converts between the panel's canvas units and the world in front
 * of that camera. Fit runs on enabling and after each update: it switches the camera with the
 * panel, copies the settings, then sets the viewport and view size. CanvasToWorld relies on that
 * fit, by which the panel's centre lies on the camera's axis.
 */
#include "engine/ui/PanelCamera.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PanelCamera::OnCreate() {
    FRUTTY_ASSERT(Get<Camera>() != nullptr, "add a Camera to the object that carries the PanelCamera");
}

void PanelCamera::OnEnable() {
    Fit();
}

void PanelCamera::OnAfterUpdate() {
    Fit();
}

void PanelCamera::Fit() {
    Camera* camera = Get<Camera>();
    if (!camera) {
        return;
    }
    RectTransform* rect = panel.Get();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // The flag limits the message to one for each component, as Fit runs every frame.
    if (rect && !canvas && !reportedNoCanvas_) {
        reportedNoCanvas_ = true;
        Log::Write("PanelCamera: panel '" + rect->Object().Name() + "' is under no canvas; camera off");
    }
    const bool shown = canvas && rect->ActiveAndEnabled();
    camera->SetEnabled(shown);
    if (!shown) {
        return;
    }

    camera->cullingMask = layerMask;
    camera->clearMode = Camera::ClearMode::DEPTH_ONLY;
    camera->depth = depth;
    camera->drawOverUi = overUi;
    camera->overlaySortOrder = overCanvasOrder;

    // The renderer maps viewport fractions onto the frame it draws, which is
    // the screen the canvas lays out against.
    const glm::vec2 screen(canvas->ScreenSize());
    // Avoids dividing by zero; the camera keeps its previous viewport.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    const ScreenRect area = rect->GetScreenRect();
    camera->viewport = {area.x / screen.x, area.y / screen.y, area.width / screen.x, area.height / screen.y};
    if (camera->orthographic && worldUnitsPerCanvasUnit > 0.0f) {
        // orthographicSize is half the view's height: a panel 400 units high at 0.01 world units
        // each gives 2.
        camera->orthographicSize = rect->GetCanvasRect().height * 0.5f * worldUnitsPerCanvasUnit;
    }
}

} // namespace engine

namespace engine {

glm::vec3 PanelCamera::CanvasToWorld(glm::vec2 canvasPoint, float depth) const {
    const Transform& eye = GetTransform();
    const RectTransform* rect = panel.Get();
    const Camera* camera = Get<Camera>();
    if (!rect || !camera || !camera->orthographic || worldUnitsPerCanvasUnit <= 0.0f) {
        return eye.GetPosition();
    }
    // A point 100 units right of the panel's centre at 0.01 lies 1 world unit along the camera's
    // right axis.
    const glm::vec2 offset = (canvasPoint - rect->GetCanvasRect().Center()) * worldUnitsPerCanvasUnit;
    return eye.GetPosition() + eye.Right() * offset.x + eye.Up() * offset.y + eye.Forward() * depth;
}

float PanelCamera::ViewHalfWidth() const {
    const RectTransform* rect = panel.Get();
    return rect ? rect->GetCanvasRect().width * 0.5f * worldUnitsPerCanvasUnit : 0.0f;
}

} // namespace engine
