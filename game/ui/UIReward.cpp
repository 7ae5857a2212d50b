#include "game/ui/UIReward.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/YoYoButton.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/GainText.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIController.h"
#include "game/ui/UIEffects.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// Animates from whatever scale the object has now, so callers set it to zero first. A null object
// gives a default-constructed tween.
engine::Tween PopIn(engine::SceneObject* object, float duration, engine::Ease ease, float delay) {
    if (!object) {
        return {};
    }
    return Eng().tweens.Scale(object->GetTransform(), 1.0f, duration).SetEase(ease).SetDelay(delay);
}

} // namespace

// The root keeps growth slow: level 8 adds 4 coins to the minimum, and it takes level 32 to add 8.
int UIReward::RewardAmount(int playerLevel) {
    const float root = std::sqrt(2.0f * static_cast<float>(playerLevel));
    return Var::minRewardAmount + engine::RoundToInt(root);
}

// Testing for zero battles first avoids the division by zero. 2 wins in 3 battles give 66.67 and
// so 67; 5 in 8 give 62.5, which goes to the even 62.
int UIReward::WinRatio(int wins, int battles) {
    if (battles == 0) {
        return 0;
    }
    const double ratio = static_cast<double>(wins) / static_cast<double>(battles) * 100.0;
    return engine::RoundToInt(static_cast<float>(ratio));
}

void UIReward::ShowMenu() {
    Object().SetActive(true);
    reward = RewardAmount(Var::GetPlayerLevel());
    if (engine::Text* amount = rewardAmountText.Get()) {
        amount->text = GainText(reward);
    }
    // HideMenu fades this group to 0, so a second showing would stay invisible without the reset.
    if (engine::CanvasGroup* own = Get<engine::CanvasGroup>()) {
        own->alpha = 1.0f;
    }
    if (engine::Text* praise = praiseText.Get()) {
        if (GameResources* catalogue = GameResources::instance.Get()) {
            praise->text = catalogue->GetPraiseRewardText();
        }
    }
    // Set up for a second claim in the same scene too.
    if (engine::Button* button = claimButton.Get()) {
        button->interactable = true;
    }
    if (buttonWrapper) {
        if (YoYoButton* pulse = buttonWrapper->GetInChildren<YoYoButton>(true)) {
            pulse->SetEnabled(true);
        }
    }

    // The same pointers serve the zeroing loop and the pop-ins below. The loop has to run first,
    // since a part already at scale 1 would show no growth.
    engine::SceneObject* praiseObject = praiseText ? &praiseText->Object() : nullptr;
    engine::SceneObject* popupObject = popup ? &popup->Object() : nullptr;
    for (engine::SceneObject* part : {praiseObject, ratioWrapper.Get(), buttonWrapper.Get(), popupObject}) {
        if (part) {
            part->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    // Clears the percentage of an earlier showing before the wrapper becomes visible.
    SetRatioText(0);
    if (engine::CanvasGroup* dimmer = background.Get()) {
        engine::UiTweens::FadeIn(*dimmer, BACKGROUND_FADE);
    }

    PopIn(popupObject, 0.15f, engine::Ease::OUT_CUBIC, POPUP_AT);
    PopIn(praiseObject, 0.2f, engine::Ease::OUT_BACK, PRAISE_AT);
    engine::Ref<UIReward> self = this;
    PopIn(ratioWrapper.Get(), 0.2f, engine::Ease::OUT_BACK, RATIO_AT).OnComplete([self] {
        if (self) {
            self->StartRatioCount();
        }
    });
}

// Runs when the ratio wrapper is fully in. Analytics gets the final ratio once, not the values
// passed through while counting.
void UIReward::StartRatioCount() {
    const int ratio = WinRatio(Var::GetWinCount(), Var::GetBattleCount());
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
        analytics->SendDesignEvent("Win Ratio", static_cast<float>(ratio));
    }
    // The callbacks capture this directly, so the link to this object's lifetime is what keeps the
    // tween from outliving the screen. Each step is rounded, so the text shows whole percents.
    Eng()
        .tweens
        .Value(0.0f, static_cast<float>(ratio), COUNT_TIME,
               [this](float value) { SetRatioText(engine::RoundToInt(value)); })
        .SetEase(engine::Ease::IN_CIRC)
        .SetLink(GetLifetime())
        .OnComplete([this] {
            engine::Text* text = ratioText.Get();
            if (text) {
                // Two yoyo loops make one pulse, up to 1.1 and back, 0.3 s in all.
                Eng().tweens.Scale(text->GetTransform(), 1.1f, 0.15f).SetLoops(2, engine::LoopType::YOYO);
                if (const engine::SceneObject* confetti = confettiExplosion.Get()) {
                    engine::SceneObject& burst = GetWorld().Spawn(*confetti, &text->GetTransform());
                    burst.GetTransform().SetLocalScale(glm::vec3(CONFETTI_SCALE));
                    burst.GetTransform().SetLocalPosition({0.0f, 0.0f, -300.0f});
                }
            }
            // Kept outside the text check, so the claim button comes in even when there is no
            // ratio text.
            PopIn(buttonWrapper.Get(), 0.2f, engine::Ease::OUT_BACK, BUTTON_AFTER_COUNT);
        });
}

void UIReward::SetRatioText(int percent) {
    if (engine::Text* text = ratioText.Get()) {
        text->text = std::to_string(percent) + "%";
    }
}

void UIReward::OnClaimClicked() {
    if (engine::Button* button = claimButton.Get()) {
        button->interactable = false;
    }
    if (buttonWrapper) {
        if (YoYoButton* pulse = buttonWrapper->GetInChildren<YoYoButton>(true)) {
            pulse->SetEnabled(false);
        }
    }
    Var::AddPlayerCoins(reward);
    Eng().trace.Emit("reward", {{"coins", reward}});

    UIController* hub = UIController::instance.Get();
    if (hub && coinImage) {
        const auto* counter = dynamic_cast<const UICoins*>(hub->uiCoins.Get());
        const engine::RectTransform* icon = counter ? counter->coinIcon.Get() : nullptr;
        if (icon) {
            hub->ClaimCoins(reward, glm::vec2(UIEffects::GetWorldPosition(coinImage->GetTransform())),
                            glm::vec2(UIEffects::GetWorldPosition(icon->GetTransform())));
        }
    }
    After(CLAIM_TIME, [this] {
        // Through the hub, so that the hide is traced like every other screen's.
        if (UIController* current = UIController::instance.Get()) {
            current->UpdateCoins();
            current->HideReward();
        } else {
            HideMenu();
        }
    });
}

void UIReward::HideMenu() {
    engine::CanvasGroup* own = Get<engine::CanvasGroup>();
    if (!own) {
        Object().SetActive(false);
        return;
    }
    // Deactivation waits for the end of the fade, because an inactive object would vanish at once.
    engine::UiTweens::Fade(*own, 0.0f, HIDE_FADE).OnComplete([this] { Object().SetActive(false); });
}

} // namespace game
