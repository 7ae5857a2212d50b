/*
 * Stages the defeat screen and handles its two ways out. ShowMenu brings in the dimmer, the title
 * and the buttons in turn, and offers the no-thanks button last, after a further delay. The
 * rematch button requests a rewarded advert, and Rematch is the separate step that resumes the
 * match and closes the screen. Declining records the failure, advances the battle count and
 * reloads the main scene.
 */
#include "game/ui/UILose.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/data/Eng.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

constexpr glm::vec4 FADE_COLOR{0.05f, 0.05f, 0.05f, 1.0f};

} // namespace

void UILose::ShowMenu() {
    engine::Engine& eng = Eng();
    Object().SetActive(true);
    if (engine::CanvasGroup* dimmer = background.Get()) {
        engine::UiTweens::FadeIn(*dimmer, BACKGROUND_FADE_TIME);
    }
    if (engine::RectTransform* title = loseText.Get()) {
        engine::UiTweens::PopIn(title->GetTransform(), TITLE_TIME).SetDelay(TITLE_DELAY);
    }
    if (engine::RectTransform* noThanks = noThanksButton.Get()) {
        // Hidden before the wrapper check, so without a wrapper it stays hidden.
        noThanks->Object().SetActive(false);
    }
    engine::RectTransform* wrapper = buttonWrapper.Get();
    if (!wrapper) {
        return;
    }
    // Set now because the scale tween waits for BUTTON_DELAY, and the buttons would be visible
    // until then.
    wrapper->GetTransform().SetLocalScale(glm::vec3(0.0f));
    eng.tweens.Scale(wrapper->GetTransform(), 1.0f, BUTTON_TIME)
        .SetEase(engine::Ease::OUT_CUBIC)
        .SetDelay(BUTTON_DELAY)
        .OnComplete([this] {
            // The wait starts when the buttons have finished growing, so the total is BUTTON_DELAY
            // + BUTTON_TIME + noThanksDelay.
            After(Var::noThanksDelay, [this] {
                engine::RectTransform* noThanks = noThanksButton.Get();
                if (!noThanks) {
                    return;
                }
                noThanks->Object().SetActive(true);
                if (auto* group = noThanks->Object().Get<engine::CanvasGroup>()) {
                    engine::UiTweens::FadeIn(*group, NO_THANKS_FADE_TIME, NO_THANKS_ALPHA);
                }
            });
        });
}

void UILose::HideMenu() {
    Object().SetActive(false);
}

// Nothing resumes here; without an ad controller the click has no effect.
void UILose::OnRematchClicked() {
    if (AdController* ads = AdController::instance.Get()) {
        ads->ShowRewarded(AdController::RewardedType::CONTINUE);
    }
}

void UILose::Rematch() {
    Eng().trace.Emit("rematch");
    if (MainController* match = MainController::instance.Get()) {
        match->Rematch();
    }
    // Goes through the hub when there is one, and otherwise hides just this screen.
    if (UIController* hub = UIController::instance.Get()) {
        hub->HideLose();
    } else {
        HideMenu();
    }
}

void UILose::OnNoThanksClicked() {
    // Sent before the count goes up, so the event names the battle that was lost.
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
        analytics->SendProgressionEvent(AnalyticsController::ProgressionStatus::FAIL,
                                        std::to_string(Var::GetBattleCount()));
    }
    Var::AddBattleCount(1);
    if (engine::RectTransform* noThanks = noThanksButton.Get()) {
        if (auto* button = noThanks->Object().Get<engine::Button>()) {
            // The scene change takes time to fade, and a second click would advance the battle
            // count again.
            button->interactable = false;
        }
    }
    Var::ChangeScene("MainScene", FADE_COLOR, FADE_DAMP);
}

} // namespace game
