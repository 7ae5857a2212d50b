#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine {

class Image;
struct Finger;

// A pressable widget. A press counts as a click when a finger goes down and
// comes up on this button: the top-most widget under the point, at both ends,
// belongs to it (is its object or a child without a nearer button), and the
// button is interactable at release (its flag, every CanvasGroup above it,
// enabled and active). The button needs a raycast target (an Image on its
// object or a child) to be hit at all.
//
// Events come from the engine's Touch facility at the start of the frame, so
// callbacks run before the frame's per-frame hooks. Tests push the same
// finger events (Input::PushFinger) that the window produces.
class Button : public Component {
public:
    // Drags shorter than this (screen pixels) inside a ScrollView still click;
    // longer ones scroll the view instead.
    static constexpr float SCROLL_CLICK_SLOP = 10.0f;

    // Designer settings.
    bool interactable = true;
    // Press feedback: the target image's colour is multiplied by pressedTint
    // from press to release (restored unless something else recoloured it meanwhile).
    bool tintOnPress = true;
    glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    Ref<Image> targetImage; // empty: the Image on this object, if any

    // A finger went down on the button / came up after such a press (wherever it is then).
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    // A completed press (after onPointerUp), or Click().
    UiEvent<> onClick;

    // Runs the click callbacks now, as a player's tap would, if the button is
    // interactable; returns whether it was.
    bool Click();
    // The flag, the canvas groups above, and active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressedFinger_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FingerDown(const Finger& finger);
    void FingerUp(const Finger& finger);
    // Whether the widget under the point belongs to this button.
    bool Owns(glm::vec2 screenPoint) const;
    void ApplyTint(bool pressed);
    Image* TintTarget() const;

    int pressedFinger_ = -1;
    int downSubscription_ = 0;
    int upSubscription_ = 0;
    glm::vec4 colorBeforePress_{1.0f};
    glm::vec4 pressedColor_{1.0f};
    bool tinted_ = false;
};

} // namespace engine
