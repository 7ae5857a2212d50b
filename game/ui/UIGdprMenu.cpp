#include "game/ui/UIGdprMenu.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UIGdprMenu::ShowMenu() {
    Object().SetActive(true);
    if (engine::CanvasGroup* group = background.Get()) {
        group->alpha = 0.0f;
        engine::UiTweens::Fade(*group, 1.0f, FADE_TIME);
    }
    if (engine::RectTransform* box = popup.Get()) {
        box->GetTransform().SetLocalScale(glm::vec3(0.0f));
        engine::Engine::Current()
            .tweens.Scale(box->GetTransform(), 1.0f, POP_TIME)
            .SetEase(engine::Ease::OUT_BACK)
            .SetDelay(POP_DELAY);
    }
}

} // namespace game
