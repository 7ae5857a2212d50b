#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/Frutty.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class FruttySelectWrapper;

// The prize box after a beaten boss: the box drops in, a rewarded advert
// opens it, and it unlocks and selects the next locked frutty (owned and
// saved the moment the box bursts, before any claim). A no-thanks button
// appears after 3.5 s and leaves without the prize. Both ways out reload
// the main scene through the fade.
class UIPrizeBox : public UIScreen {
public:
    // Canvas units the box falls from.
    static constexpr float DROP_HEIGHT = 400.0f;
    // Seconds from ShowMenu.
    static constexpr float NO_THANKS_AT = 3.5f;
    // Seconds the open button stays pressed-off after a press.
    static constexpr float OPEN_RETRY = 0.5f;
    // Render layer of the won frutty; the prize camera draws only it.
    static constexpr int PRIZE_LAYER = 9;
    static constexpr float CONFETTI_SCALE = 700.0f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::RectTransform> winText;
    engine::Ref<engine::RectTransform> winOpenedText;
    engine::Ref<engine::RectTransform> prizeBox;
    engine::Ref<engine::RectTransform> openBoxButtonWrapper; // holds the watch-advert button
    engine::Ref<engine::RectTransform> claimFruttyButtonWrapper;
    engine::Ref<engine::CanvasGroup> noThanksButton;    // with a Button on the same object
    engine::Ref<engine::SceneObject> confettiExplosion; // template
    engine::Ref<engine::RectTransform> confettiPosition;
    engine::Ref<engine::SceneObject> fruttyWrapperInner; // 3D holder of the won frutty
    // The holder that bobs and spins the won frutty (the shop's preview holder).
    engine::Ref<FruttySelectWrapper> fruttySelectWrapper;

    // The pending reveal of the no-thanks button.
    engine::Tween noThanksTween;

    void ShowMenu() override;
    // The open-box button: asks for the rewarded advert that opens the box.
    // The button rests for 0.5 s, so a press while no advert is ready can be
    // repeated after it.
    void OnOpenClicked();
    // The advert paid out: bursts the box and unlocks, saves and selects the prize.
    void OpenBox();
    // The first locked frutty of CLASSIC, else GIANTS, else SPEEDY, in
    // catalogue order; type 0 when all three are owned.
    static Frutty::Type GetPrizeFrutty();
    // Both reload the main scene through the fade; the prize was saved already.
    void OnClaimClicked();
    void OnLoseClicked();

private:
    void Burst(Frutty::Type prize);
    static void LeaveToMainScene();
};

} // namespace game
