/*
 * Plays the victory screen in on a timetable of delays, then on claim records the win, flies the
 * coins and leaves. ShowMenu zeroes the scales and schedules the stars, level bar and button
 * independently of each other. OnClaimClicked runs two delays in a row that end in Leave, which
 * opens the prize box or reloads the main scene. Battle and win are counted at the claim, so the
 * analytics event sent on showing carries the battle count from before that.
 */
#include "game/ui/UIWin.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/Bot.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/YoYoButton.h"
#include "game/match/MainController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SoundSingleton.h"
#include "game/ui/GainText.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIController.h"
#include "game/ui/UIEffects.h"
#include "game/ui/UILevelBar.h"

#include <string>

namespace game {

namespace {

constexpr glm::vec4 FADE_COLOR{0.05f, 0.05f, 0.05f, 1.0f};

// Feeds both the amount on display and the coin flight, so the two agree as long as the opponent
// is the same. Without a match or an opponent it is 0.
int OpponentCoins() {
    const MainController* match = MainController::instance.Get();
    const Bot* opponent = match ? match->bot.Get() : nullptr;
    return opponent ? opponent->coins : 0;
}

void SetScale(engine::RectTransform* rect, float scale) {
    if (rect) {
        rect->GetTransform().SetLocalScale(glm::vec3(scale));
    }
}

} // namespace

void UIWin::ShowMenu() {
    engine::Engine& eng = Eng();
    Object().SetActive(true);
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
        analytics->SendProgressionEvent(AnalyticsController::ProgressionStatus::COMPLETE,
                                        std::to_string(Var::GetBattleCount()));
    }
    if (engine::CanvasGroup* dimmer = background.Get()) {
        engine::UiTweens::FadeIn(*dimmer, BACKGROUND_FADE_TIME);
    }
    if (engine::Text* praise = victoryText.Get()) {
        if (GameResources* catalogue = GameResources::instance.Get()) {
            praise->text = catalogue->GetPraiseWinText();
        }
    }
    // Zeroed before the delayed tweens are created, so the parts stay hidden until their turn
    // comes.
    for (engine::RectTransform* part :
         {star1.Get(), star2.Get(), star3.Get(), buttonWrapper.Get(), levelBarWrapper.Get()}) {
        SetScale(part, 0.0f);
    }
    if (engine::Text* coins = coinText.Get()) {
        coins->text = GainText(OpponentCoins());
    }

    if (engine::Text* praise = victoryText.Get()) {
        engine::UiTweens::PopIn(praise->GetTransform(), TEXT_TIME).SetDelay(TEXT_DELAY);
    }
    const engine::Ref<engine::RectTransform> stars[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        // The callback runs after the loop has ended, so it takes its own copy of the Ref and the
        // index. Indices 0, 1 and 2 play star1, star2 and star3, and the sound plays even if the
        // star itself is missing.
        engine::Ref<engine::RectTransform> star = stars[i];
        After(STAR_DELAYS[i], [this, star, i] {
            if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
                sound->PlaySound("star" + std::to_string(i + 1));
            }
            if (star) {
                ShowStar(*star);
            }
        });
    }
    if (engine::RectTransform* bar = levelBarWrapper.Get()) {
        eng.tweens.Scale(bar->GetTransform(), 1.0f, LEVEL_BAR_TIME)
            .SetEase(engine::Ease::OUT_BACK)
            .SetDelay(LEVEL_BAR_DELAY)
            .OnComplete([this] {
                // Updated after the wrapper has reached full size, so a change in the bar happens
                // in view.
                if (UILevelBar* levelBar = uiLevelBar.Get()) {
                    levelBar->UpdateBar();
                }
            });
    }
    if (engine::RectTransform* wrapper = buttonWrapper.Get()) {
        eng.tweens.Scale(wrapper->GetTransform(), 1.0f, BUTTON_TIME)
            .SetEase(engine::Ease::OUT_CUBIC)
            .SetDelay(BUTTON_DELAY);
    }
}

void UIWin::HideMenu() {
    Object().SetActive(false);
}

// The star goes from its hidden zero scale straight to STAR_POP_SCALE, and the tween then settles
// it at 1.
void UIWin::ShowStar(engine::RectTransform& star) {
    engine::Transform& t = star.GetTransform();
    t.SetLocalScale(glm::vec3(STAR_POP_SCALE));
    Eng().tweens.Scale(t, 1.0f, STAR_TIME).SetEase(engine::Ease::OUT_BACK);
}

// Refreshes the bar on request, apart from the entrance sequence; without a bar it does nothing.
void UIWin::UpdateLevelBar() {
    if (UILevelBar* levelBar = uiLevelBar.Get()) {
        levelBar->UpdateBar();
    }
}

void UIWin::OnClaimClicked() {
    // A win is also a battle, so both counters move: 3 wins in 5 battles become 4 in 6.
    Var::AddBattleCount(1);
    Var::AddWinCount(1);

    // Disabled so that a second tap does not count the win again or start a second departure.
    if (engine::Button* button = claimButton.Get()) {
        button->interactable = false;
    }
    if (engine::RectTransform* wrapper = buttonWrapper.Get()) {
        if (YoYoButton* pulse = wrapper->Object().GetInChildren<YoYoButton>(true)) {
            pulse->SetEnabled(false);
        }
    }

    UIController* hub = UIController::instance.Get();
    if (hub) {
        const auto* counter = dynamic_cast<const UICoins*>(hub->uiCoins.Get());
        const engine::RectTransform* start = coinRushStartPosition.Get();
        const engine::RectTransform* icon = counter ? counter->coinIcon.Get() : nullptr;
        // The flight needs both of its ends; if one is missing it is skipped and the departure
        // below still goes ahead.
        if (start && icon) {
            hub->ClaimCoins(OpponentCoins(), glm::vec2(UIEffects::GetWorldPosition(start->GetTransform())),
                            glm::vec2(UIEffects::GetWorldPosition(icon->GetTransform())));
        }
    }

    After(COUNTER_DELAY, [this] {
        // The hub is looked up again when the delay ends, so the pointer from the click is not
        // kept across it.
        if (UIController* current = UIController::instance.Get()) {
            current->UpdateCoins();
        }
        if (engine::RectTransform* wrapper = buttonWrapper.Get()) {
            Eng()
                .tweens.Scale(wrapper->GetTransform(), 0.0f, BUTTON_HIDE_TIME)
                .SetEase(engine::Ease::OUT_CUBIC);
        }
        // Started inside the first callback, so leaving comes COUNTER_DELAY plus LEAVE_DELAY after
        // the click, and the button has begun to shrink by then.
        After(LEAVE_DELAY, [this] { Leave(); });
    });
}

void UIWin::Leave() {
    const MainController* match = MainController::instance.Get();
    const GameResources* catalogue = GameResources::instance.Get();
    UIController* hub = UIController::instance.Get();
    // The prize box opens when this match earned a prize, the catalogue still has one to give and
    // there is a hub to show it. If any of these fails, the main scene is reloaded.
    if (match && match->gotPrize && catalogue && catalogue->IsPrizeAvailable() && hub) {
        hub->HideWin();
        hub->ShowPrizeBox();
        // Returns without a scene change, because the prize box does its own when the player
        // claims or declines.
        return;
    }
    Var::ChangeScene("MainScene", FADE_COLOR, FADE_DAMP);
}

} // namespace game
