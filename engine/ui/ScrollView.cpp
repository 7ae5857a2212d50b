/*
 * Turns one finger's movement into a new anchoredPosition for the content. FingerDown claims a
 * finger; OnAfterUpdate then drags with it once it passes the threshold, or glides while nothing
 * is dragged, and both paths write through SetContentPosition. Bounds and OffsetToBounds supply
 * the correction back inside the ends, in the units of the content's parent. velocity_ links the
 * two phases: a drag measures it against previousPosition_ and a glide spends it, so
 * previousPosition_ must be recorded after the content has moved.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far content dragged past an end shows: less and less the further it
// goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // In a 400-unit view an overshoot of 100 gives 1 - 1 / 1.1375, about 0.121, so the content
    // shows about 48 units past its end.
    const float stretch = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
    return stretch * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that never overshoots it
// (Game Programming Gems 4, 1.10); `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays positive for x >= 0, so a long frame damps strongly instead
    // of making the spring unstable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step crossed the target from either side, for example current 0, target 10,
    // output 11; the value then lands on the target and the speed is dropped.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

void ScrollView::OnEnable() {
    UiPointer::Invalidate();
    if (!Engine::Exists()) {
        return;
    }
    // Only the press arrives as an event; movement and release are read from Fingers() in
    // OnAfterUpdate.
    downSubscription_ = Engine::Current().touch.Subscribe(
        Touch::Gesture::FINGER_DOWN, [this](const Finger& f) { FingerDown(f); }, GetLifetime());
}

void ScrollView::OnDisable() {
    UiPointer::Invalidate();
    if (Engine::Exists()) {
        Engine::Current().touch.Unsubscribe(downSubscription_);
    }
    finger_ = -1;
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::FingerDown(const Finger& finger) {
    const RectTransform* viewport = Get<RectTransform>();
    // The first finger keeps the view until it lifts, and further ones are ignored.
    if (finger_ >= 0 || !content || !viewport || !viewport->ContainsScreenPoint(finger.screenPosition)) {
        return;
    }
    // Something drawn over the view (a popup) takes the finger instead.
    const SceneObject* hit = UiPointer::TargetAt(finger.screenPosition);
    if (!hit || (hit != &Object() && !hit->GetTransform().IsChildOf(GetTransform()))) {
        return;
    }
    finger_ = finger.index;
    dragging_ = false;
    pointerStart_ = finger.screenPosition;
    // Touching a gliding list stops it.
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::OnAfterUpdate() {
    if (!content) {
        return;
    }
    const float dt = Engine::Exists() ? Engine::Current().time.UnscaledDeltaTime() : 0.0f;
    if (finger_ >= 0) {
        const auto& fingers = Engine::Current().touch.Fingers();
        auto held =
            std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.index == finger_; });
        if (held == fingers.end()) {
            finger_ = -1;
            dragging_ = false;
        } else {
            if (!dragging_ && glm::length(held->screenPosition - pointerStart_) >= DRAG_THRESHOLD) {
                // Measured from here, so the content does not jump by the threshold.
                dragging_ = true;
                pointerStart_ = held->screenPosition;
                contentStart_ = content->anchoredPosition;
            }
            if (dragging_) {
                Drag(*held);
            }
        }
    }
    // No velocity can be computed without elapsed time, but a drag may have moved the content;
    // recording that keeps the step out of the next frame's velocity.
    if (dt <= 0.0f) {
        previousPosition_ = content->anchoredPosition;
        return;
    }
    // A held finger still below the threshold also comes here, so stretched content springs back
    // under it.
    if (!dragging_) {
        Glide(dt);
    } else if (inertia) {
        const glm::vec2 frameVelocity = (content->anchoredPosition - previousPosition_) / dt;
        // Smooths uneven finger samples: at 60 frames per second a frame weighs about a sixth, and
        // from 0.1 seconds upwards the newest velocity replaces the old one.
        velocity_ = glm::mix(velocity_, frameVelocity, std::min(dt * 10.0f, 1.0f));
    }
    previousPosition_ = content->anchoredPosition;
}

void ScrollView::Drag(const Finger& finger) {
    glm::vec2 position = contentStart_ + ScreenToContentDelta(finger.screenPosition - pointerStart_);
    // OffsetToBounds measures the content where it stands now, so the wanted position is passed as
    // a difference from it.
    const glm::vec2 offset = OffsetToBounds(position - content->anchoredPosition);
    position += offset;
    if (movement == Movement::ELASTIC) {
        UiRect view, rect;
        if (Bounds(view, rect)) {
            if (offset.x != 0.0f) {
                // position now sits at the end and offset points inwards, so subtracting the
                // damped part puts the content back outside.
                position.x -= RubberDelta(offset.x, view.width);
            }
            if (offset.y != 0.0f) {
                position.y -= RubberDelta(offset.y, view.height);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollView::Glide(float dt) {
    const glm::vec2 offset = OffsetToBounds();
    if (offset == glm::vec2(0.0f) && velocity_ == glm::vec2(0.0f)) {
        return;
    }
    glm::vec2 position = content->anchoredPosition;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            velocity_[axis] = 0.0f;
        } else if (movement == Movement::ELASTIC && offset[axis] != 0.0f) {
            // The spring takes over the current speed, so a fast glide runs on past the end before
            // turning back; it works without inertia too.
            float speed = velocity_[axis];
            const float target = position[axis] + offset[axis];
            position[axis] = SmoothDamp(position[axis], target, speed, elasticity, dt);
            if (std::abs(speed) < 1.0f) {
                speed = 0.0f;
                // Without speed the spring only crawls; its last half unit is invisible.
                if (std::abs(target - position[axis]) < 0.5f) {
                    position[axis] = target;
                }
            }
            velocity_[axis] = speed;
        } else if (inertia) {
            // The power of dt makes the slowdown independent of frame rate: with 0.135, a speed of
            // 1000 falls to about 135 after one second, however many frames that took.
            velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::abs(velocity_[axis]) < 1.0f) {
                velocity_[axis] = 0.0f;
            }
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    if (movement == Movement::CLAMPED) {
        position += OffsetToBounds(position - content->anchoredPosition);
    }
    SetContentPosition(position);
}

void ScrollView::SetContentPosition(glm::vec2 position) {
    if (!horizontal) {
        position.x = content->anchoredPosition.x;
    }
    if (!vertical) {
        position.y = content->anchoredPosition.y;
    }
    content->anchoredPosition = position;
}

// Goes through canvas space so that view and content can sit at different depths of the hierarchy.
// On false neither rect is written, so callers must not use them.
bool ScrollView::Bounds(UiRect& view, UiRect& contentRect) const {
    const Transform* parent = content ? content->GetTransform().Parent() : nullptr;
    if (!parent) {
        return false;
    }
    glm::vec2 parentSize, viewSize, contentSize;
    glm::mat3 parentToCanvas, viewToCanvas, contentToCanvas;
    RectTransform::Resolve(parent->Object(), parentSize, parentToCanvas);
    RectTransform::Resolve(Object(), viewSize, viewToCanvas);
    RectTransform::Resolve(content->Object(), contentSize, contentToCanvas);
    if (std::abs(glm::determinant(parentToCanvas)) < 1e-12f) {
        return false;
    }
    const glm::mat3 canvasToParent = glm::inverse(parentToCanvas);
    view = UiLayout::Bounds(canvasToParent * viewToCanvas, viewSize);
    contentRect = UiLayout::Bounds(canvasToParent * contentToCanvas, contentSize);
    return true;
}

glm::vec2 ScrollView::OffsetToBounds(glm::vec2 delta) const {
    UiRect view, rect;
    if (movement == Movement::UNRESTRICTED || !Bounds(view, rect)) {
        return glm::vec2(0.0f);
    }
    glm::vec2 min = rect.Min() + delta;
    glm::vec2 max = rect.Max() + delta;
    // Content smaller than the view keeps to the view's side its pivot names.
    const glm::vec2 shortfall = glm::max(view.Size() - rect.Size(), glm::vec2(0.0f));
    // Widens the content's range to the view's size: with a view 400 high, content 300 high and
    // pivot y 1, min drops by 100 and max stays, which holds the content's top to the view's top.
    min -= shortfall * content->pivot;
    max += shortfall * (glm::vec2(1.0f) - content->pivot);
    glm::vec2 offset(0.0f);
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float minOffset = view.Min()[axis] - min[axis];
        const float maxOffset = view.Max()[axis] - max[axis];
        // A negative minOffset is a gap at the low side, a positive maxOffset one at the high
        // side; after the widening they do not occur together. The tolerance keeps rounding errors
        // from waking the spring.
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

glm::vec2 ScrollView::ScreenToContentDelta(glm::vec2 screenDelta) const {
    const Transform* parent = content->GetTransform().Parent();
    if (!parent) {
        return glm::vec2(0.0f);
    }
    glm::vec2 size;
    glm::mat3 parentToCanvas;
    RectTransform::Resolve(parent->Object(), size, parentToCanvas);
    const Canvas* canvas = content->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const int screenHeight = canvas ? canvas->ScreenSize().y : 1920;
    // The 2x2 part leaves out translation, which a movement does not have, and keeps scale,
    // rotation and the flip between y down on screen and y up in the canvas.
    const glm::mat2 toScreen(UiLayout::CanvasToScreen(scale, screenHeight) * parentToCanvas);
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) {
        return glm::vec2(0.0f);
    }
    return glm::inverse(toScreen) * screenDelta;
}

} // namespace engine
