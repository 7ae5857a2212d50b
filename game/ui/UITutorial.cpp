#include "game/ui/UITutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UITutorial::ShowMenu() {
    Object().SetActive(true);
    if (engine::CanvasGroup* group = canvas.Get()) {
        group->alpha = 0.0f;
        engine::UiTweens::Fade(*group, 1.0f, FADE_TIME);
    }
}

} // namespace game
