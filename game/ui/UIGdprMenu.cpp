#include "game/ui/UIGdprMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UIGdprMenu::ShowMenu() {
    Object().SetActive(true);
    if (engine::Text* line = addressLine.Get()) {
        line->Object().SetActive(false);
    }
    if (engine::CanvasGroup* group = background.Get()) {
        engine::UiTweens::FadeIn(*group, FADE_TIME);
    }
    if (engine::RectTransform* box = popup.Get()) {
        engine::UiTweens::PopIn(box->GetTransform(), POP_TIME).SetDelay(POP_DELAY);
    }
}

void UIGdprMenu::ShowAddress(const std::string& address) {
    if (engine::Text* line = addressLine.Get()) {
        line->text = address;
        line->Object().SetActive(true);
    }
}

} // namespace game
