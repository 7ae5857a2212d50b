/*
 * Moves an object to the world point where a panel camera shows the centre of its widget, both on
 * enabling and after each update. Without a RectTransform or a view it stays where it is.
 */
#include "engine/ui/PanelAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void PanelAnchor::OnEnable() {
    Place();
}

void PanelAnchor::OnAfterUpdate() {
    Place();
}

void PanelAnchor::Place() {
    const RectTransform* rect = Get<RectTransform>();
    const PanelCamera* camera = view.Get();
    if (!rect || !camera) {
        return;
    }
    const glm::vec3 world = camera->CanvasToWorld(rect->GetCanvasRect().Center(), depth);
    Transform& t = GetTransform();
    const Transform* parent = t.Parent();
    if (!parent) {
        t.SetPosition(world);
        return;
    }
    // A widget above popping in from scale 0 has no inverse; nothing under it shows then anyway.
    const glm::mat4& toWorld = parent->LocalToWorld();
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) {
        return;
    }
    // The world point is taken into the parent's space, because the local position is what gets
    // stored.
    t.SetLocalPosition(glm::vec3(glm::inverse(toWorld) * glm::vec4(world, 1.0f)));
}

} // namespace engine
