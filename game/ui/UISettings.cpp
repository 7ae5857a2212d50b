#include "game/ui/UISettings.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/data/Var.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHealth.h"

#include <string>

namespace game {

void UISettings::ShowMenu() {
    Object().SetActive(true);
    if (engine::InputField* field = nameInput.Get()) {
        field->SetText(Var::GetPlayerName(), false);
    }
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

void UISettings::HideMenu() {
    std::string name = nameInput ? nameInput->GetText() : std::string();
    if (name.empty()) {
        name = Var::GetPlayerName();
    }
    Var::SetPlayerName(name);
    if (UIController* hub = UIController::instance.Get()) {
        if (auto* bar = dynamic_cast<UIHealth*>(hub->uiPlayerHealth.Get())) {
            bar->UpdateInfo();
        }
    }
    Object().SetActive(false);
}

} // namespace game
