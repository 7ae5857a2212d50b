#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Button;

// Plays a dialog without a pointer: the arrow keys (a D-pad, a stick) and
// Tab (Shift+Tab backwards) move a visible highlight between the dialog's buttons, and Enter or
// Space presses the highlighted one as a tap would. Put one on a dialog's
// root. Of the navigators that are active, the one drawn on top takes the
// keys (the highest canvas sort order, then the one enabled last); the
// others wait below it.
//
// The buttons are those under the navigator's object that a tap could press
// now (interactable, on screen), in reading order: rows from the top, left
// to right in a row. One that appears later (a button shown after a delay)
// joins when it does. While a text field is typed in, the keys are its own.
class ButtonNavigator : public Component {
public:
    // Highlighted first, and again whenever the player has not moved the
    // highlight yet and it becomes pressable; none: the first button.
    Ref<Button> defaultButton;
    // The highlight's frame, in screen pixels per 1080 of the shorter side.
    glm::vec4 highlightColor{1.0f, 0.92f, 0.25f, 1.0f};
    float highlightWidth = 8.0f;
    // No highlight until an arrow or Tab is pressed: until then Enter and
    // Space are left to the scene (a menu over the scene, where they start
    // the level).
    bool highlightOnArrow = false;

    // The navigator that takes the keys now; null when no dialog is up.
    static ButtonNavigator* Current();
    // The button Enter would press now; null when none can be pressed.
    Button* Highlighted() const { return highlighted_.Get(); }
    // Whether Enter and Space are this navigator's now, not the scene's.
    bool TakesEnter() const { return !highlightOnArrow || highlighted_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;

private:
    std::vector<Button*> PressableButtons() const;
    void Refresh(const std::vector<Button*>& buttons);

    Ref<Button> highlighted_;
    bool movedByPlayer_ = false;
};

} // namespace engine
