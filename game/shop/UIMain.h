#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
} // namespace engine

namespace game {

// The main menu between matches: two shop buttons at the side of the screen
// that slide in from anchored x OFFSCREEN_X when shown and back out when
// hidden. Showing also puts the match back into MAIN_MENU.
class UIMain : public UIScreen {
public:
    // Anchored x (canvas units) the buttons slide from and to.
    static constexpr float OFFSCREEN_X = 450.0f;
    static constexpr float SLIDE_TIME = 0.3f;   // seconds
    static constexpr float SECOND_DELAY = 0.1f; // the second button follows this much later

    // Designer settings; each carries an engine::Button.
    engine::Ref<engine::RectTransform> skinsButton;
    engine::Ref<engine::RectTransform> fruttiesButton;

    // Each button's anchored position when the menu was last shown: where it rests.
    glm::vec2 defaultSkinsButtonPosition{0.0f};
    glm::vec2 defaultFruttiesPosition{0.0f};

    // Interactable at once; skins arrive after 0.3 s, frutties after 0.4 s.
    void ShowMenu() override;
    // Non-interactable at once; frutties leave first; after 0.4 s both are
    // put back home and the menu deactivates.
    void HideMenu() override;
    // The two buttons: hide the menu and the player's health bar, open the shop.
    void OnFruttiesClick();
    void OnSkinsClick();

protected:
    // Homes are known before the first show, so a hide that comes first puts
    // the buttons back where the layout has them.
    void OnCreate() override;

private:
    void SetInteractable(bool interactable);
    // Cuts a slide short with both buttons at home, so a show during a hide
    // neither records a mid-slide home nor gets deactivated by the old hide.
    void SettleHome();

    engine::Tween skinsSlide_;
    engine::Tween fruttiesSlide_;
};

} // namespace game
