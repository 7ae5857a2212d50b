#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;
struct Finger;

// A drag-scrolled view: a finger that goes down on the view (on it or on any
// widget inside it) and moves drags `content` along the enabled axes; let go,
// it glides on and slows down, and past an end it stretches and springs back.
// The view's own RectTransform is the viewport (put a RectMask beside it to
// clip the content); `content` is a RectTransform under it, normally a direct
// child. Lengths are the content parent's units (canvas units when nothing is
// scaled); time is unscaled, so lists scroll while the game is paused.
//
// Moves the content in OnAfterUpdate, after the frame's hooks and tweens
// changed the layout.
class ScrollView : public Component {
public:
    enum class Movement {
        UNRESTRICTED, // no ends
        ELASTIC,      // past an end it stretches and springs back
        CLAMPED,      // stops at the ends
    };

    // A finger must move this far (screen pixels) before a drag begins, so a tap stays a tap.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    // Designer settings.
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::ELASTIC;
    float elasticity = 0.1f; // seconds the spring back takes, about
    bool inertia = true;
    // Fraction of the speed left after one second of gliding (0..1).
    float decelerationRate = 0.135f;

    // Content speed in units per second (gliding, or the smoothed drag speed while dragged).
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool Dragging() const { return dragging_; }

    // How far the content has to move to sit within its ends (0 when it does),
    // for `content` moved by `delta` first.
    glm::vec2 OffsetToBounds(glm::vec2 delta = glm::vec2(0.0f)) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate() override;

private:
    void FingerDown(const Finger& finger);
    void Drag(const Finger& finger);
    void Glide(float dt);
    // Viewport and content rects in the content parent's local space.
    bool Bounds(UiRect& view, UiRect& contentRect) const;
    // Screen pixels to the content parent's local units.
    glm::vec2 ScreenToContentDelta(glm::vec2 screenDelta) const;
    void SetContentPosition(glm::vec2 position);

    int downSubscription_ = 0;
    int finger_ = -1; // the finger held on the view, or -1
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

} // namespace engine
