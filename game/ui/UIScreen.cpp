/*
 * By default a screen appears and disappears at once, without animation.
 */
#include "game/ui/UIScreen.h"

#include "engine/core/SceneObject.h"

namespace game {

void UIScreen::ShowMenu() {
    Object().SetActive(true);
}

void UIScreen::HideMenu() {
    Object().SetActive(false);
}

} // namespace game
