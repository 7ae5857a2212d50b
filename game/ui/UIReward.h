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

// The reward pop-up the match controller opens every few main-scene loads:
// a praise line, the player's win ratio counting up, and a coin reward that
// grows slowly with the player level, claimed with a plain button. The
// pop-up's own CanvasGroup (on this object) fades it out on hiding.
class UIReward : public UIScreen {
public:
    // Seconds from ShowMenu.
    static constexpr float BACKGROUND_FADE = 0.25f;
    static constexpr float POPUP_AT = 0.1f;
    static constexpr float PRAISE_AT = 0.3f;
    static constexpr float RATIO_AT = 0.5f;
    static constexpr float COUNT_TIME = 1.0f; // the ratio counts up once its wrapper is in
    static constexpr float BUTTON_AFTER_COUNT = 0.3f;
    // Seconds from the claim until the counter rolls and the pop-up closes.
    static constexpr float CLAIM_TIME = 1.2f;
    static constexpr float HIDE_FADE = 0.3f;
    // Scale of a confetti copy under the ratio text.
    static constexpr float CONFETTI_SCALE = 400.0f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::Text> praiseText;
    engine::Ref<engine::SceneObject> ratioWrapper;
    engine::Ref<engine::Text> ratioText;            // "<ratio>%"
    engine::Ref<engine::Text> rewardAmountText;     // "+<reward>"
    engine::Ref<engine::SceneObject> buttonWrapper; // holds the claim button and its YoYoButton
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::RectTransform> coinImage; // where the claimed coins fly from
    engine::Ref<engine::RectTransform> popup;
    engine::Ref<engine::SceneObject> confettiExplosion; // template

    // Coins the claim pays, computed at each ShowMenu.
    int reward = 0;

    // Var::minRewardAmount plus the square root of twice the level, rounded
    // (halves to even): 26 at level 1, 35 at level 50.
    static int RewardAmount(int playerLevel);
    // Wins per battle in percent, rounded (halves to even); 0 without battles.
    static int WinRatio(int wins, int battles);

    void ShowMenu() override;
    // Fades the pop-up out (0.3 s), then deactivates it.
    void HideMenu() override;
    // The claim button: pays `reward` into the store, flies the coins to the
    // counter, and 1.2 s later rolls the counter and closes. Traced as
    // {"event":"reward","coins":n}.
    void OnClaimClicked();

private:
    void StartRatioCount();
    void SetRatioText(int percent);
};

} // namespace game
