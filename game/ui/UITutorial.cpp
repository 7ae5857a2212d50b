/*
 * Activates the overlay and fades it in; hiding is inherited from UIScreen and happens at once.
 */
#include "game/ui/UITutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UITutorial::ShowMenu() {
    Object().SetActive(true);
    if (engine::CanvasGroup* group = canvas.Get()) {
        engine::UiTweens::FadeIn(*group, FADE_TIME);
    }
}

} // namespace game
