#include "game/ui/UIRewardedLoader.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace game {

bool UIRewardedLoader::RewardedAvailable() {
    return false;
}

void UIRewardedLoader::OnEnable() {
    rotationTween.Kill();
    engine::Transform& spinner = GetTransform();
    spinner.SetLocalEulerAngles({0, 0, 0});
    rotationTween = engine::Engine::Current()
                        .tweens.LocalRotate(spinner, {0, 0, -360}, TURN_TIME, engine::RotateMode::BEYOND_360)
                        .SetEase(engine::Ease::LINEAR)
                        .SetLoops(-1, engine::LoopType::RESTART);
}

void UIRewardedLoader::OnUpdate() {
    const bool ready = RewardedAvailable();
    if (engine::SceneObject* content = watchAdWrapper.Get()) {
        content->SetActive(ready);
    }
    if (engine::Image* image = Get<engine::Image>()) {
        image->SetEnabled(!ready);
    }
}

void UIRewardedLoader::OnDisable() {
    rotationTween.Kill();
}

} // namespace game
