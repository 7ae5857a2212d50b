/*
 * Moves the player name between storage and the input field. Closing is what saves it, so there is
 * no separate confirm step.
 */
#include "game/ui/UISettings.h"

#include "engine/core/SceneObject.h"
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
        engine::UiTweens::FadeIn(*group, FADE_TIME);
    }
    if (engine::RectTransform* box = popup.Get()) {
        engine::UiTweens::PopIn(box->GetTransform(), POP_TIME).SetDelay(POP_DELAY);
    }
}

void UISettings::HideMenu() {
    // A missing field counts as an empty one; in both cases the stored name is written back
    // unchanged.
    std::string name = nameInput ? nameInput->GetText() : std::string();
    if (name.empty()) {
        name = Var::GetPlayerName();
    }
    // Stored before the bar is refreshed, because UpdateInfo is not handed the name.
    Var::SetPlayerName(name);
    if (UIController* hub = UIController::instance.Get()) {
        if (auto* bar = dynamic_cast<UIHealth*>(hub->uiPlayerHealth.Get())) {
            bar->UpdateInfo();
        }
    }
    Object().SetActive(false);
}

} // namespace game
