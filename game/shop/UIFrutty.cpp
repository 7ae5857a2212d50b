/*
 * Scales the model by its sideways distance from the view: at limit 3, an offset of -3.2 gives
 * 0.001, 3.0 gives 1.
 */
#include "game/shop/UIFrutty.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/PanelCamera.h"

#include <cmath>

namespace game {

float UIFrutty::OffsetFromView() const {
    const engine::PanelCamera* camera = view.Get();
    // No camera counts as centred.
    if (!camera) {
        return 0.0f;
    }
    const engine::Transform& eye = camera->GetTransform();
    return glm::dot(GetTransform().GetPosition() - eye.GetPosition(), eye.Right());
}

void UIFrutty::OnUpdate() {
    const float scale = std::abs(OffsetFromView()) > limit ? HIDDEN_SCALE : 1.0f;
    GetTransform().SetLocalScale(glm::vec3(scale));
}

} // namespace game
