/*
 * Slides the two shop buttons in and out and opens the shops. ShowMenu and HideMenu both begin
 * with SettleHome, so each starts from resting positions whatever slide was running. The default
 * positions are the shared state: ShowMenu records them, and SettleHome and the end of a hide
 * restore them. The object stays active during the hiding slide and is switched off by the
 * completion callback.
 */
#include "game/shop/UIMain.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/match/MainController.h"
#include "game/ui/UIController.h"

namespace game {

void UIMain::SetInteractable(bool interactable) {
    for (engine::RectTransform* rect : {skinsButton.Get(), fruttiesButton.Get()}) {
        if (engine::Button* button = rect ? rect->Get<engine::Button>() : nullptr) {
            button->interactable = interactable;
        }
    }
}

void UIMain::OnCreate() {
    if (skinsButton) {
        defaultSkinsButtonPosition = skinsButton->anchoredPosition;
    }
    if (fruttiesButton) {
        defaultFruttiesPosition = fruttiesButton->anchoredPosition;
    }
}

void UIMain::SettleHome() {
    // With nothing sliding the buttons are left where they are, so ShowMenu can record a layout
    // position that has changed since.
    if (!skinsSlide_.IsActive() && !fruttiesSlide_.IsActive()) {
        return;
    }
    skinsSlide_.Kill();
    fruttiesSlide_.Kill();
    if (engine::RectTransform* skins = skinsButton.Get()) {
        skins->anchoredPosition = defaultSkinsButtonPosition;
    }
    if (engine::RectTransform* frutties = fruttiesButton.Get()) {
        frutties->anchoredPosition = defaultFruttiesPosition;
    }
}

void UIMain::ShowMenu() {
    SettleHome();
    Object().SetActive(true);
    if (MainController* match = MainController::instance.Get()) {
        match->gameState = GameState::MAIN_MENU;
    }
    SetInteractable(true);
    engine::RectTransform* skins = skinsButton.Get();
    engine::RectTransform* frutties = fruttiesButton.Get();
    if (skins) {
        // Must be read before x is overwritten on the next line, or the home would become 450.
        defaultSkinsButtonPosition = skins->anchoredPosition;
        skins->anchoredPosition.x = OFFSCREEN_X;
        skinsSlide_ = engine::UiTweens::MoveAnchored(*skins, defaultSkinsButtonPosition, SLIDE_TIME)
                          .SetEase(engine::Ease::OUT_BACK);
    }
    if (frutties) {
        defaultFruttiesPosition = frutties->anchoredPosition;
        frutties->anchoredPosition.x = OFFSCREEN_X;
        fruttiesSlide_ = engine::UiTweens::MoveAnchored(*frutties, defaultFruttiesPosition, SLIDE_TIME)
                             .SetEase(engine::Ease::OUT_BACK)
                             .SetDelay(SECOND_DELAY);
    }
}

void UIMain::HideMenu() {
    SettleHome();
    SetInteractable(false);
    if (engine::RectTransform* frutties = fruttiesButton.Get()) {
        fruttiesSlide_ =
            engine::UiTweens::MoveAnchored(*frutties, {OFFSCREEN_X, frutties->anchoredPosition.y}, SLIDE_TIME)
                .SetEase(engine::Ease::IN_BACK);
    }
    engine::Ref<UIMain> self = this;
    auto done = [self] {
        if (!self) {
            return;
        }
        // Without this the next ShowMenu would record x 450 as home and the buttons would stay off
        // screen.
        if (engine::RectTransform* skins = self->skinsButton.Get()) {
            skins->anchoredPosition = self->defaultSkinsButtonPosition;
        }
        if (engine::RectTransform* frutties = self->fruttiesButton.Get()) {
            frutties->anchoredPosition = self->defaultFruttiesPosition;
        }
        self->Object().SetActive(false);
    };
    // The skins slide ends last, at 0.1 + 0.3 = 0.4 s against 0.3 s for frutties, so it carries
    // the callback for both.
    if (engine::RectTransform* skins = skinsButton.Get()) {
        skinsSlide_ =
            engine::UiTweens::MoveAnchored(*skins, {OFFSCREEN_X, skins->anchoredPosition.y}, SLIDE_TIME)
                .SetEase(engine::Ease::IN_BACK)
                .SetDelay(SECOND_DELAY)
                .OnComplete(done);
    } else {
        // With no skins button a plain timer of the same 0.4 s does the finishing; kept in
        // skinsSlide_, it can be killed by SettleHome like a slide.
        skinsSlide_ = After(SLIDE_TIME + SECOND_DELAY, done);
    }
}

void UIMain::OnFruttiesClick() {
    HideMenu();
    UIController::WithHub([](UIController& hub) {
        hub.ShowFrutties();
        hub.ShowPlayerHealth(false);
    });
}

void UIMain::OnSkinsClick() {
    HideMenu();
    UIController::WithHub([](UIController& hub) {
        hub.ShowSkinsMenu();
        hub.ShowPlayerHealth(false);
    });
}

} // namespace game
