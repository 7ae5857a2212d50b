#include "game/ui/UIQuit.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UIQuit::ShowMenu() {
    Object().SetActive(true);
    fade_.Kill();
    pop_.Kill();
    if (engine::CanvasGroup* group = background.Get()) {
        group->alpha = 0.0f;
        fade_ = engine::UiTweens::Fade(*group, 1.0f, FADE_TIME);
    }
    if (engine::RectTransform* box = popup.Get()) {
        box->GetTransform().SetLocalScale(glm::vec3(0.0f));
        pop_ = engine::Engine::Current()
                   .tweens.Scale(box->GetTransform(), 1.0f, POP_TIME)
                   .SetEase(engine::Ease::OUT_BACK)
                   .SetDelay(POP_DELAY)
                   .OnComplete([] {
                       engine::Engine& engine = engine::Engine::Current();
                       engine.tweens.PauseAll();
                       engine.time.SetTimeScale(0.0f);
                   });
    }
}

void UIQuit::HideMenu() {
    fade_.Kill();
    pop_.Kill();
    engine::Engine& engine = engine::Engine::Current();
    engine.time.SetTimeScale(1.0f);
    engine.tweens.ResumeAll();
    Object().SetActive(false);
}

void UIQuit::OnQuitClicked() {
    engine::Engine::Current().app.Quit();
}

} // namespace game
