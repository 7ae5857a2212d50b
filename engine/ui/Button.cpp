/*
 * Turns finger events into press, release and click callbacks and tints an image meanwhile.
 * OnEnable subscribes to the touch events and OnDisable ends both the subscriptions and a press in
 * progress. Between them pressedFinger_ ties a release to the press that began it, and tinted_
 * records whether a colour waits to be restored.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiPointer.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && ActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Object());
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnEnable() {
    UiPointer::Invalidate();
    if (!Engine::Exists()) {
        return; // a plain World (layout tests): nothing to press
    }
    Touch& touch = Engine::Current().touch;
    downSubscription_ = touch.Subscribe(
        Touch::Gesture::FINGER_DOWN, [this](const Finger& f) { FingerDown(f); }, GetLifetime());
    upSubscription_ = touch.Subscribe(
        Touch::Gesture::FINGER_UP, [this](const Finger& f) { FingerUp(f); }, GetLifetime());
}

void Button::OnDisable() {
    UiPointer::Invalidate();
    if (Engine::Exists()) {
        Engine::Current().touch.Unsubscribe(downSubscription_);
        Engine::Current().touch.Unsubscribe(upSubscription_);
    }
    // A press cut short by hiding the button is no click and sends no release.
    pressedFinger_ = -1;
    // The release will no longer arrive here, so the colour has to be restored now.
    ApplyTint(false);
}

bool Button::Owns(glm::vec2 screenPoint) const {
    SceneObject* hit = UiPointer::TargetAt(screenPoint);
    return hit && hit->GetInParent<Button>() == this;
}

void Button::FingerDown(const Finger& finger) {
    // The first finger holds the button until it lifts; a second one landing meanwhile neither
    // restarts the press nor ends it.
    if (IsPressed() || !IsInteractable() || !Owns(finger.screenPosition)) {
        return;
    }
    pressedFinger_ = finger.index;
    ApplyTint(true);
    onPointerDown.Invoke();
}

void Button::FingerUp(const Finger& finger) {
    if (finger.index != pressedFinger_) {
        return;
    }
    // Cleared before the callbacks run, so a handler sees IsPressed() false and one that disables
    // the button finds no press left to cancel.
    pressedFinger_ = -1;
    ApplyTint(false);
    onPointerUp.Invoke();
    // A drag that scrolled the list around this button is no tap on it.
    const ScrollView* scroll = GetInParent<ScrollView>();
    // The swipe's length counts in any direction: 10 pixels still click, 11 do not.
    if (scroll && scroll->ActiveAndEnabled() && glm::length(finger.swipeScreenDelta) > SCROLL_CLICK_SLOP) {
        return;
    }
    // Asked again after onPointerUp, whose handlers may have disabled the button or changed what
    // lies under the finger.
    if (IsInteractable() && Owns(finger.screenPosition)) {
        onClick.Invoke();
    }
}

Image* Button::TintTarget() const {
    return targetImage ? targetImage.Get() : Get<Image>();
}

void Button::ApplyTint(bool pressed) {
    Image* image = TintTarget();
    // Without the tinted_ check a repeated call would save the tinted colour as the original.
    if (pressed && tintOnPress && image && !tinted_) {
        colorBeforePress_ = image->color;
        pressedColor_ = image->color * pressedTint;
        // The written colour is also remembered: 0.5 grey under a 0.8 tint becomes 0.4, and only
        // if the image still holds exactly that is 0.5 put back.
        image->color = pressedColor_;
        tinted_ = true;
    } else if (!pressed && tinted_) {
        // Leave a colour someone set during the press (a tween, game code) alone.
        if (image && image->color == pressedColor_) {
            image->color = colorBeforePress_;
        }
        tinted_ = false;
    }
}

} // namespace engine
