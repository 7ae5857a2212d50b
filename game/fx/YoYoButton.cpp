/*
 * Saves the rest scale before the pulse changes it; on disable the tween dies first, so it cannot
 * overwrite the restored scale.
 */
#include "game/fx/YoYoButton.h"

#include "engine/core/Engine.h"

namespace game {

void YoYoButton::OnEnable() {
    defaultScale = GetTransform().GetLocalScale();
    scaleTween = engine::Engine::Current()
                     .tweens.Scale(GetTransform(), glm::vec3(scaleTo), time)
                     .SetLoops(-1, engine::LoopType::YOYO);
}

void YoYoButton::OnDisable() {
    scaleTween.Kill();
    GetTransform().SetLocalScale(defaultScale);
}

} // namespace game
