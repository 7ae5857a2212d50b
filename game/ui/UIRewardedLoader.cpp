/*
 * Spins an image while no rewarded advert is ready and swaps it for the button's content when one
 * is. Readiness is polled each frame, so the swap works in both directions, and the spin tween
 * runs from enabling to disabling.
 */
#include "game/ui/UIRewardedLoader.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/services/AdController.h"

namespace game {

void UIRewardedLoader::OnEnable() {
    rotationTween.Kill();
    engine::Transform& spinner = GetTransform();
    spinner.SetLocalEulerAngles({0, 0, 0});
    // An angle of -360 is the same orientation as 0, so BEYOND_360 is needed to get a full turn.
    rotationTween = engine::Engine::Current()
                        .tweens.LocalRotate(spinner, {0, 0, -360}, TURN_TIME, engine::RotateMode::BEYOND_360)
                        .SetEase(engine::Ease::LINEAR)
                        .SetLoops(-1, engine::LoopType::RESTART);
}

void UIRewardedLoader::OnUpdate() {
    const AdController* ads = AdController::instance.Get();
    const bool ready = ads && ads->IsRewardedAvailable();
    if (engine::SceneObject* content = watchAdWrapper.Get()) {
        content->SetActive(ready);
    }
    ShowSpinner(!ready);
}

// Switches the Image components and not the object, because this component has to stay active to
// notice the next change.
void UIRewardedLoader::ShowSpinner(bool show) {
    const engine::SceneObject* content = watchAdWrapper.Get();
    for (engine::Image* image : Object().GetAllInChildren<engine::Image>(true)) {
        // The content may sit under the spinner; it has its own switch.
        const bool inContent = content && image->GetTransform().IsChildOf(content->GetTransform());
        if (!inContent) {
            image->SetEnabled(show);
        }
    }
}

void UIRewardedLoader::OnDisable() {
    rotationTween.Kill();
}

} // namespace game
