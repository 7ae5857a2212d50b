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
enum class Key;

// A one-line text field. A tap on it (down and up on the field, as a
// Button's click) gives it the focus, with the caret at the end, and starts
// the platform's text typing (AppServices::StartTextInput); Return, a tap
// elsewhere or EndEdit() ends the edit and stops the typing. While focused
// it takes the frame's typed UTF-8 (Input::TextTyped, which may cut a
// character across frames) at the caret, and the keys every text field
// has: Backspace and Delete remove the selection or one code point before
// or after the caret, Left, Right, Home and End move the caret (with Shift
// held they select), Ctrl+A selects everything, Ctrl+C, Ctrl+X and Ctrl+V
// copy, cut and paste through AppServices' clipboard. Typing or pasting
// replaces the selection.
//
// The value is always valid UTF-8 without control characters: malformed
// bytes and controls that reach the field are dropped. Lengths
// (characterLimit) count code points. The value Text shows the part of the
// value around the caret that fits its rect on one line (the tail while the
// caret is at the end), with a blinking caret and the selection lit, so any
// value stays inside the field; a RectMask on the field clips anything a
// font draws past the edges.
//
// Build: the field object has a RectTransform, a raycast target (an Image
// background) and this component; `textComponent` and `placeholder` are
// Texts on children. The caret and the selection's light are made as
// children of the value Text's object when the field starts.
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
    glm::vec4 selectionColor{0.25f, 0.55f, 1.0f, 0.35f}; // drawn over the selected characters

    // After every change of the value (typing, erasing, cutting, pasting, SetText with notify).
    UiEvent<const std::string&> onValueChanged;
    // When an edit ends, with the value then.
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Cleaned and cut to the limit as typed text is; the caret goes to the end.
    void SetText(std::string_view value, bool notify = true);
    // The selected part of the value; empty when nothing is selected.
    std::string SelectedText() const;
    // Byte offset of the caret in the value, always at a code point's start.
    size_t CaretPosition() const { return caret_; }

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
    // One key press while focused; false when it ended the edit.
    bool Press(Key key, bool ctrl, bool shift);
    void Type(std::string_view typed);
    // Removes the selection, or else the code point before (or after) the caret.
    void Erase(bool forward);
    // Moves the caret to `to`; with `select`, the selection grows or shrinks with it.
    void MoveCaret(size_t to, bool select);
    void Changed();
    // Replaces the selection with `addition` (clean UTF-8), cut to the code
    // points that the limit still has room for; the caret follows it.
    void Insert(std::string_view addition);
    void RefreshShown();
    void RefreshCaret();
    Image& MakeChildImage(const char* name);

    std::string text_;
    std::string shown_;
    std::string pending_;   // the start of a character whose remaining bytes come next frame
    size_t caret_ = 0;      // byte offsets into text_: the caret, and the
    size_t anchor_ = 0;     // selection's other end (the caret's own place when none)
    size_t shownStart_ = 0; // where shown_ begins in text_
    float caretX_ = 0.0f;   // canvas units from the start of the shown text
    float selectionX0_ = 0.0f, selectionX1_ = 0.0f; // the lit span, likewise
    Ref<Image> caretImage_;
    Ref<Image> selectionImage_;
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
