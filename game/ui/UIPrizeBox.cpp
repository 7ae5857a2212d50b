/*
 * Runs the prize box from its entrance to the scene reload. Showing sets the starting scales
 * before the entrance tweens begin and schedules the no-thanks button. A press on the open button
 * asks the ad controller for a BOSS advert; OpenBox then picks the prize, deforms the box through
 * chained tweens and ends in Burst, which shows the model, stores the ownership and selects the
 * frutty. The prize is picked once and handed down that chain, so the frutty shown and the one
 * saved agree. Claim and no-thanks leave through the same scene change.
 */
#include "game/ui/UIPrizeBox.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/Throwable.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/FruttySelectWrapper.h"
#include "game/services/AdController.h"

namespace game {

namespace {

void SetScale(engine::RectTransform* rect, float scale) {
    if (rect) {
        rect->GetTransform().SetLocalScale(glm::vec3(scale));
    }
}

// A missing part gives a default-constructed tween, which lets callers chain SetEase and SetDelay
// without a null check of their own.
engine::Tween ScaleTo(engine::RectTransform* rect, float scale, float duration) {
    if (!rect) {
        return {};
    }
    return Eng().tweens.Scale(rect->GetTransform(), scale, duration);
}

void SetActive(engine::RectTransform* rect, bool active) {
    if (rect) {
        rect->Object().SetActive(active);
    }
}

} // namespace

void UIPrizeBox::ShowMenu() {
    Object().SetActive(true);
    SetActive(winText.Get(), true);
    SetActive(prizeBox.Get(), true);
    SetActive(openBoxButtonWrapper.Get(), true);
    // These two stay at zero scale until OpenBox grows them; the win text and the open button are
    // zeroed further down and grow in during the entrance.
    SetScale(winOpenedText.Get(), 0.0f);
    SetScale(claimFruttyButtonWrapper.Get(), 0.0f);
    if (engine::CanvasGroup* dimmer = background.Get()) {
        engine::UiTweens::FadeIn(*dimmer, 0.2f);
    }
    SetScale(winText.Get(), 0.0f);
    SetScale(openBoxButtonWrapper.Get(), 0.0f);
    if (engine::CanvasGroup* noThanks = noThanksButton.Get()) {
        noThanks->alpha = 0.0f;
        noThanks->Object().SetActive(false);
    }

    ScaleTo(winText.Get(), 1.0f, 0.2f).SetEase(engine::Ease::OUT_CUBIC).SetDelay(0.2f);
    if (engine::RectTransform* box = prizeBox.Get()) {
        // The designed height is read before the box is lifted, because it is the target of the
        // fall. With a rest of 100 the box starts at 500, grows between 0.4 and 0.6 s, then
        // bounces down to 100 by 1.0 s, just as the open button begins to appear.
        const float rest = box->anchoredPosition.y;
        box->anchoredPosition.y = rest + DROP_HEIGHT;
        box->GetTransform().SetLocalScale(glm::vec3(0.0f));
        ScaleTo(box, 1.0f, 0.2f).SetDelay(0.4f);
        engine::UiTweens::MoveAnchoredY(*box, rest, 0.4f).SetEase(engine::Ease::OUT_BOUNCE).SetDelay(0.6f);
    }
    ScaleTo(openBoxButtonWrapper.Get(), 1.0f, 0.2f).SetEase(engine::Ease::OUT_BACK).SetDelay(1.0f);

    // Drops a reveal left over from an earlier showing, so that two are not pending at once.
    noThanksTween.Kill();
    engine::Ref<engine::CanvasGroup> noThanks = noThanksButton;
    noThanksTween = After(NO_THANKS_AT, [noThanks] {
        if (noThanks) {
            noThanks->Object().SetActive(true);
            engine::UiTweens::Fade(*noThanks, 1.0f, 0.2f);
        }
    });
}

void UIPrizeBox::OnOpenClicked() {
    engine::RectTransform* wrapper = openBoxButtonWrapper.Get();
    engine::Button* button = wrapper ? wrapper->GetInChildren<engine::Button>(true) : nullptr;
    if (button) {
        button->interactable = false;
        // The timer turns the button back on whether or not an advert was shown. It holds a Ref
        // and is linked to the button's lifetime, so a button destroyed within the delay is not
        // touched.
        engine::Ref<engine::Button> again = button;
        Eng()
            .tweens
            .DelayedCall(OPEN_RETRY,
                         [again] {
                             if (again) {
                                 again->interactable = true;
                             }
                         })
            .SetLink(button->GetLifetime());
    }
    if (AdController* ads = AdController::instance.Get()) {
        ads->ShowRewarded(AdController::RewardedType::BOSS);
    }
}

// UNDEFINED means that a category has nothing locked. If CLASSIC is fully owned and GIANTS has a
// locked entry, that entry is returned and SPEEDY is not looked at. A missing catalogue also ends
// in type 0. The answer depends on what is owned now, so it has to be asked before Burst stores
// the prize.
Frutty::Type UIPrizeBox::GetPrizeFrutty() {
    const GameResources* catalogue = GameResources::instance.Get();
    if (catalogue) {
        for (Frutty::Category category :
             {Frutty::Category::CLASSIC, Frutty::Category::GIANTS, Frutty::Category::SPEEDY}) {
            const Frutty::Type type = catalogue->GetFirstLockedTypeByCategory(category);
            if (type != Frutty::Type::UNDEFINED) {
                return type;
            }
        }
    }
    return static_cast<Frutty::Type>(0);
}

void UIPrizeBox::OpenBox() {
    // Without this, opening the box before the delay ends would let the no-thanks button appear
    // beside the claim button.
    noThanksTween.Kill();
    if (engine::CanvasGroup* noThanks = noThanksButton.Get()) {
        noThanks->Object().SetActive(false);
    }
    SetActive(openBoxButtonWrapper.Get(), false);
    const Frutty::Type prize = GetPrizeFrutty();
    SetActive(winText.Get(), false);
    ScaleTo(winOpenedText.Get(), 1.0f, 0.15f).SetEase(engine::Ease::OUT_BACK).SetDelay(0.1f);
    ScaleTo(claimFruttyButtonWrapper.Get(), 1.0f, 0.15f).SetEase(engine::Ease::OUT_BACK).SetDelay(0.5f);

    engine::RectTransform* box = prizeBox.Get();
    // With no box to animate, the prize is still granted, so the burst runs at once.
    if (!box) {
        Burst(prize);
        return;
    }
    // Squash, then stretch, then burst: each stage starts when the z tween of
    // the one before completes.
    engine::Transform& t = box->GetTransform();
    engine::Ref<UIPrizeBox> self = this;
    engine::Tweens& tweens = Eng().tweens;
    // X and Y share Z's duration and ease, so Z's completion stands for all three. The box goes to
    // 1.2, 1.2, 0.8 in 0.1 s and then to 0.8, 0.8, 1.3 in 0.2 s, which puts the burst about 0.3 s
    // after opening.
    tweens.ScaleX(t, 1.2f, 0.1f).SetEase(engine::Ease::OUT_CUBIC);
    tweens.ScaleY(t, 1.2f, 0.1f).SetEase(engine::Ease::OUT_CUBIC);
    tweens.ScaleZ(t, 0.8f, 0.1f).SetEase(engine::Ease::OUT_CUBIC).OnComplete([self, prize] {
        if (!self || !self->prizeBox) {
            return;
        }
        engine::Transform& stretched = self->prizeBox->GetTransform();
        engine::Tweens& next = Eng().tweens;
        next.ScaleX(stretched, 0.8f, 0.2f).SetEase(engine::Ease::OUT_CUBIC);
        next.ScaleY(stretched, 0.8f, 0.2f).SetEase(engine::Ease::OUT_CUBIC);
        next.ScaleZ(stretched, 1.3f, 0.2f).SetEase(engine::Ease::OUT_CUBIC).OnComplete([self, prize] {
            if (self) {
                self->Burst(prize);
            }
        });
    });
}

// Each visual part has its own guard, so a missing template or holder does not keep the prize from
// being stored and selected below.
void UIPrizeBox::Burst(Frutty::Type prize) {
    SetActive(prizeBox.Get(), false);
    engine::World& world = GetWorld();
    if (const engine::SceneObject* confetti = confettiExplosion.Get(); confetti && confettiPosition) {
        engine::SceneObject& burst = world.Spawn(*confetti, &confettiPosition->GetTransform());
        burst.GetTransform().SetLocalScale(glm::vec3(CONFETTI_SCALE));
        burst.GetTransform().SetLocalPosition({0.0f, 0.0f, -300.0f});
    }
    const engine::SceneObject* model = GameResources::GetThrowableByType(prize);
    if (model && fruttyWrapperInner) {
        engine::SceneObject& copy = world.Spawn(*model, &fruttyWrapperInner->GetTransform());
        copy.GetTransform().SetLocalScale(glm::vec3(1.0f / 20.0f));
        // The copy is made from the throwable's template; with its Throwable disabled it serves as
        // a display model.
        if (Throwable* projectile = copy.Get<Throwable>()) {
            projectile->SetEnabled(false);
        }
        Var::MoveToLayer(copy, PRIZE_LAYER);
        Eng().tweens.Scale(copy.GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::OUT_BACK).SetDelay(0.1f);
    }
    if (FruttySelectWrapper* holder = fruttySelectWrapper.Get()) {
        holder->StartAnimating();
    }

    if (GameResources* catalogue = GameResources::instance.Get()) {
        // The entry has to be in the map before Save, or the new frutty would be left out of what
        // is stored.
        catalogue->throwableMap.Set(prize, catalogue->GetFruttyByType(prize));
        catalogue->Save();
    }
    Var::SetSelectedThrowable(prize);
}

void UIPrizeBox::LeaveToMainScene() {
    Var::ChangeScene("MainScene", {0.05f, 0.05f, 0.05f, 1.0f}, 3.25f);
}

void UIPrizeBox::OnClaimClicked() {
    // A second tap during the fade must not start a second one.
    if (engine::RectTransform* wrapper = claimFruttyButtonWrapper.Get()) {
        if (auto* button = wrapper->GetInChildren<engine::Button>(true)) {
            button->interactable = false;
        }
    }
    LeaveToMainScene();
}

void UIPrizeBox::OnLoseClicked() {
    // Here the Button is on the same object as the CanvasGroup, hence Get, where the claim path
    // searches the wrapper's children.
    if (engine::CanvasGroup* noThanks = noThanksButton.Get()) {
        if (auto* button = noThanks->Get<engine::Button>()) {
            button->interactable = false;
        }
    }
    LeaveToMainScene();
}

} // namespace game
