#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class UILevelBar;

// The victory screen: praise, three stars, the coins won and the experience
// bar, which pays the level out into the store 1.55 s after the screen opens.
// Claiming counts the battle and the win, flies the coins to the counter and
// then opens the prize box (a boss fell and a frutty is still locked) or
// reloads "MainScene" through the fade.
class UIWin : public UIScreen {
public:
    // Seconds from ShowMenu.
    static constexpr float BACKGROUND_FADE_TIME = 0.5f;
    static constexpr float TEXT_DELAY = 0.4f;
    static constexpr float TEXT_TIME = 0.15f;
    static constexpr float STAR_DELAYS[3] = {0.6f, 0.8f, 1.0f};
    static constexpr float STAR_POP_SCALE = 1.4f;
    static constexpr float STAR_TIME = 0.2f;
    static constexpr float LEVEL_BAR_DELAY = 1.4f;
    static constexpr float LEVEL_BAR_TIME = 0.15f; // the pay-out follows it
    static constexpr float BUTTON_DELAY = 2.0f;
    static constexpr float BUTTON_TIME = 0.2f;
    // Seconds from the claim.
    static constexpr float COUNTER_DELAY = 1.2f;
    static constexpr float BUTTON_HIDE_TIME = 0.15f;
    static constexpr float LEAVE_DELAY = 0.25f; // after the counter starts rolling
    static constexpr float FADE_DAMP = 3.25f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background; // the screen dimmer
    engine::Ref<engine::Text> victoryText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::RectTransform> star1;
    engine::Ref<engine::RectTransform> star2;
    engine::Ref<engine::RectTransform> star3;
    engine::Ref<engine::RectTransform> buttonWrapper; // a pulsing YoYoButton sits inside
    engine::Ref<engine::RectTransform> levelBarWrapper;
    engine::Ref<UILevelBar> uiLevelBar;
    engine::Ref<engine::RectTransform> coinRushStartPosition; // where the flying coins start
    engine::Ref<engine::Button> claimButton;

    void ShowMenu() override;
    // Deactivates the screen at once.
    void HideMenu() override;
    // The claim button.
    void OnClaimClicked();
    // Pops a star in: scale 1.4 at once, then 1 over 0.2 s.
    void ShowStar(engine::RectTransform& star);
    // Forwards to uiLevelBar->UpdateBar (pays out again; nothing calls it).
    void UpdateLevelBar();

private:
    void Leave();
};

} // namespace game
