#include "game/ui/UIHouseAdvert.h"

#include "engine/core/Engine.h"
#include "engine/core/RunSingleton.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Eng.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

engine::Ref<UIHouseAdvert> UIHouseAdvert::instance;

namespace {

// Acts on a change only, since this is called every frame for some objects.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get(); o && o->ActiveSelf() != active) {
        o->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) {
        t->text = text;
    }
}

// Rounds up so that a started second still counts: 2.3 shows 3. The small offset keeps float noise
// such as 3.00005 from showing 4.
int WholeSeconds(float seconds) {
    return static_cast<int>(std::ceil(seconds - 1e-4f));
}

} // namespace

void UIHouseAdvert::OnCreate() {
    // A component that fails to register stops here, and IsLive keeps its update hooks idle too.
    if (!engine::RegisterRunSingleton(*this, instance)) {
        return;
    }
    for (const engine::Ref<engine::SceneObject>& model : models) {
        const engine::Transform* t = model ? &model->GetTransform() : nullptr;
        // A missing model still gets an entry, so rests_ and models keep matching indices.
        rests_.push_back(t ? Rest{t->GetLocalPosition(), t->GetLocalEulerAngles()} : Rest{});
    }
    SetActive(screen, false);
}

void UIHouseAdvert::OnCloseClicked() {
    const engine::AdNetwork::Showing* shown = Eng().ads.Shown();
    if (!shown || !shown->closable) {
        return;
    }
    if (shown->kind == engine::AdvertKind::REWARDED && shown->remaining > 0.0f && !asking_) {
        Ask(true);
        return;
    }
    Ask(false);
    Eng().ads.CloseShown();
}

void UIHouseAdvert::OnResumeClicked() {
    Ask(false);
}

void UIHouseAdvert::OnConfirmCloseClicked() {
    if (asking_) {
        OnCloseClicked();
    }
}

void UIHouseAdvert::Ask(bool asking) {
    asking_ = asking;
    SetActive(closeQuestion, asking);
    Eng().ads.HoldShown(asking);
    // The models are drawn over the whole canvas, so they step out from under the question.
    for (const engine::Ref<engine::SceneObject>& model : models) {
        SetActive(model, !asking);
    }
}

void UIHouseAdvert::OnUpdate() {
    if (!IsLive()) {
        return;
    }
    const engine::AdNetwork::Showing* shown = Eng().ads.Shown();
    if (!shown) {
        if (asking_) {
            Ask(false);
        }
        SetActive(screen, false);
        shownFor_ = -1.0f;
        return;
    }
    const bool rewarded = shown->kind == engine::AdvertKind::REWARDED;
    if (shownFor_ < 0.0f) {
        shownFor_ = 0.0f;
        SetActive(closeQuestion, false);
        SetActive(screen, true);
        SetText(badgeText, shown->test ? "TEST AD" : "AD");
        SetActive(rewardBar, rewarded);
        if (engine::Text* footer = footerText.Get()) {
            footer->Object().SetActive(!rewarded);
        }
    } else if (!asking_) {
        shownFor_ += Eng().time.UnscaledDeltaTime(); // the video stands still under the question
    }

    SetActive(closeMark, shown->closable);
    if (engine::Text* count = countdownText.Get()) {
        count->Object().SetActive(!shown->closable);
        count->text = std::to_string(WholeSeconds(shown->remaining));
    }
    if (engine::Button* close = closeButton.Get()) {
        close->interactable = shown->closable;
    }
    if (rewarded) {
        if (engine::Image* fill = rewardFill.Get()) {
            fill->fillAmount = shown->duration > 0.0f ? 1.0f - shown->remaining / shown->duration : 1.0f;
        }
        SetText(rewardText, shown->remaining > 0.0f
                                ? "REWARD IN " + std::to_string(WholeSeconds(shown->remaining))
                                : "REWARD EARNED! CLOSE TO COLLECT");
    } else {
        SetText(footerText, shown->closable
                                ? "CLOSE TO GO ON PLAYING"
                                : "BACK TO THE GAME IN " + std::to_string(WholeSeconds(shown->remaining)));
    }
    Animate();
}

void UIHouseAdvert::OnAfterUpdate() {
    // After the per-frame hooks, so that nothing else takes this press as
    // its own back key once the advert is gone.
    const engine::AdNetwork::Showing* shown = Eng().ads.Shown();
    if (IsLive() && shown && shown->closable && Eng().input.GetKeyDown(engine::Key::ESCAPE)) {
        if (asking_) {
            OnResumeClicked();
        } else {
            OnCloseClicked();
        }
    }
}

void UIHouseAdvert::Animate() {
    if (engine::RectTransform* popup = card.Get()) {
        // Clamped so the card stays at its final scale once POP_TIME has passed; 0.15 s gives t =
        // 0.5.
        const float t = std::clamp(shownFor_ / POP_TIME, 0.0f, 1.0f);
        popup->GetTransform().SetLocalScale(glm::vec3(engine::Easing::Evaluate(engine::Ease::OUT_BACK, t)));
    }
    for (size_t i = 0; i < models.size() && i < rests_.size(); ++i) {
        engine::SceneObject* object = models[i].Get();
        if (!object) {
            continue;
        }
        engine::Transform* model = &object->GetTransform();
        // Each model a little out of step with the others.
        const float phase = shownFor_ + static_cast<float>(i) * 0.55f;
        // Computed from the rest pose and not from the last frame, so errors do not build up.
        // Model 2 runs 1.1 s ahead of model 0, which is 49.5 degrees of spin.
        model->SetLocalEulerAngles(rests_[i].degrees + glm::vec3(0.0f, SPIN_SPEED * phase, 0.0f));
        model->SetLocalPosition(rests_[i].position +
                                glm::vec3(0.0f, BOB_HEIGHT * std::sin(BOB_SPEED * phase), 0.0f));
    }
}

} // namespace game
