#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

// The defeat screen: the title, a continue button (a rewarded advert
// continues the duel with full health) and, Var::noThanksDelay seconds after
// that button has popped in, a faint no-thanks button that counts the battle
// as lost and reloads "MainScene".
class UILose : public UIScreen {
public:
    // Seconds from ShowMenu.
    static constexpr float BACKGROUND_FADE_TIME = 0.5f;
    static constexpr float TITLE_DELAY = 0.4f;
    static constexpr float TITLE_TIME = 0.15f;
    static constexpr float BUTTON_DELAY = 1.0f;
    static constexpr float BUTTON_TIME = 0.2f;
    // The no-thanks button fades in to this opacity, never further.
    static constexpr float NO_THANKS_ALPHA = 0.7f;
    static constexpr float NO_THANKS_FADE_TIME = 0.4f;
    static constexpr float FADE_DAMP = 3.25f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::RectTransform> loseText;
    engine::Ref<engine::RectTransform> buttonWrapper;  // holds the continue button
    engine::Ref<engine::RectTransform> noThanksButton; // carries a CanvasGroup and a Button

    void ShowMenu() override;
    // Deactivates the screen at once.
    void HideMenu() override;
    // The continue button: asks for the continue advert. When none is ready
    // the ad controller only loads one and the screen stays as it is.
    void OnRematchClicked();
    // The continue advert paid out: the duel resumes with full health.
    void Rematch();
    // Counts the battle (not the win) and reloads "MainScene" through the fade.
    void OnNoThanksClicked();
};

} // namespace game
