#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

class Image;
class Text;
struct Finger;

// A one-line text field. A tap on it (down and up on the field, as a
// Button's click) gives it the focus and starts the platform's text typing
// (AppServices::StartTextInput); Return, a tap elsewhere or EndEdit() ends
// the edit and stops the typing. While focused it takes the frame's typed
// UTF-8 (Input::TextTyped, which may cut a character across frames) and
// Backspace, which removes one code point.
//
// The value is always valid UTF-8 without control characters: malformed
// bytes and controls that reach the field are dropped. Lengths
// (characterLimit) count code points. The value Text shows the tail of the
// value that fits its rect on one line, with a blinking caret after it, so
// any value stays inside the field; a RectMask on the field clips anything
// a font draws past the edges.
//
// Build: the field object has a RectTransform, a raycast target (an Image
// background) and this component; `textComponent` and `placeholder` are
// Texts on children. The caret is made as a child of the value Text's object
// when the field starts.
class InputField : public Component {
public:
    // Designer settings.
    Ref<Text> textComponent; // shows the value
    Ref<Text> placeholder;   // shown while the value is empty
    int characterLimit = 0;  // code points; 0: no limit
    bool interactable = true;
    float caretBlinkRate = 0.85f; // blinks per second; 0: always on
    float caretWidth = 4.0f;      // canvas units
    glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};

    // After every change of the value (typing, Backspace, SetText with notify).
    UiEvent<const std::string&> onValueChanged;
    // When an edit ends, with the value then.
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Cleaned and cut to the limit as typed text is.
    void SetText(std::string_view value, bool notify = true);

    bool IsFocused() const { return focused_; }
    // The flag, the canvas groups above, and active and enabled.
    bool IsInteractable() const;
    // Takes the focus from any other field and starts the text typing.
    void Focus();
    void EndEdit();

    // What the value Text shows now (the value's visible tail), and whether
    // the caret is drawn this frame.
    const std::string& ShownText() const { return shown_; }
    bool CaretVisible() const { return caretVisible_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;

private:
    void FingerDown(const Finger& finger);
    void FingerUp(const Finger& finger);
    bool Owns(glm::vec2 screenPoint) const;
    void Type(std::string_view typed);
    void Backspace();
    void Changed();
    // Keeps the text limit: `addition` cut to the code points that still fit.
    void Append(std::string_view addition);
    void RefreshShown();
    void RefreshCaret();

    std::string text_;
    std::string shown_;
    std::string pending_; // the start of a character whose remaining bytes come next frame
    Ref<Image> caret_;
    bool focused_ = false;
    bool dirty_ = true;
    bool caretVisible_ = false;
    int pressedFinger_ = -1;
    int downSubscription_ = 0;
    int upSubscription_ = 0;
    double blinkStart_ = 0.0;
    float shownWidth_ = 0.0f; // canvas units
    float laidOutWidth_ = -1.0f;
    float laidOutFontSize_ = -1.0f;
};

} // namespace engine
