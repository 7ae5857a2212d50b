/*
 * Turns taps and keystrokes into edits of a UTF-8 value and shows the end of that value with a
 * blinking caret. Finger events choose the focus, OnUpdate applies the frame's keystrokes while
 * focused, and OnAfterUpdate refreshes the shown text and then the caret, which needs the width
 * just measured. The file-wide focusedField and each field's focused_ must change together, as
 * Focus, EndEdit and OnDisable do. Text enters the value through Utf8::Clean and Append, so
 * cleaning and the limit hold for typing and SetText alike.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// More characters than any field has room for.
constexpr int MAX_SHOWN = 256;

// Only one field takes typing at a time.
Ref<InputField> focusedField;

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Bytes at the end of `bytes` that start a character but do not finish it.
size_t IncompleteTail(std::string_view bytes) {
    for (size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const size_t length = (byte & 0xE0) == 0xC0   ? 2
                              : (byte & 0xF0) == 0xE0 ? 3
                              : (byte & 0xF8) == 0xF0 ? 4
                                                      : 1;
        return back < length ? back : 0;
    }
    return 0;
}

// Start of the last code point of valid UTF-8 text (size 0 excluded).
size_t LastCodePoint(std::string_view text, size_t end) {
    size_t i = end - 1;
    while (i > 0 && IsContinuation(text[i])) {
        --i;
    }
    return i;
}

} // namespace

bool InputField::IsInteractable() const {
    return interactable && ActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Object());
}

void InputField::OnEnable() {
    UiPointer::Invalidate();
    if (!Engine::Exists()) {
        return;
    }
    Touch& touch = Engine::Current().touch;
    downSubscription_ = touch.Subscribe(
        Touch::Gesture::FINGER_DOWN, [this](const Finger& f) { FingerDown(f); }, GetLifetime());
    upSubscription_ = touch.Subscribe(
        Touch::Gesture::FINGER_UP, [this](const Finger& f) { FingerUp(f); }, GetLifetime());
    dirty_ = true;
}

void InputField::OnDisable() {
    UiPointer::Invalidate();
    // Forgets the press, so a release after the field is enabled again cannot give it the focus.
    pressedFinger_ = -1;
    if (!Engine::Exists()) {
        return;
    }
    Engine& engine = Engine::Current();
    engine.touch.Unsubscribe(downSubscription_);
    engine.touch.Unsubscribe(upSubscription_);
    // Hidden mid-edit (a panel closed): the typing stops without an end-of-edit.
    if (focused_) {
        focused_ = false;
        pending_.clear();
        focusedField = nullptr;
        engine.app.StopTextInput();
    }
    // With focused_ false this makes the caret transparent at once, without waiting for an
    // OnAfterUpdate.
    RefreshCaret();
}

void InputField::OnStart() {
    // The test on caret_ keeps a field from getting a second caret.
    if (textComponent && !caret_) {
        SceneObject& caret = GetWorld().Create("Caret", &textComponent->GetTransform());
        caret.Add<RectTransform>();
        Image& image = caret.Add<Image>();
        image.raycastTarget = false;
        image.color = glm::vec4(0.0f);
        caret_ = &image;
    }
    dirty_ = true;
}

// Looks up from the object hit, so a hit on a child such as the value text or the placeholder
// counts as a hit on the field.
bool InputField::Owns(glm::vec2 screenPoint) const {
    SceneObject* hit = UiPointer::TargetAt(screenPoint);
    return hit && hit->GetInParent<InputField>() == this;
}

void InputField::FingerDown(const Finger& finger) {
    if (Owns(finger.screenPosition)) {
        // The first finger down holds the press; further fingers are ignored until it is released.
        if (pressedFinger_ < 0 && IsInteractable()) {
            pressedFinger_ = finger.index;
        }
    } else if (focused_) {
        EndEdit(); // a tap elsewhere puts the keyboard away
    }
}

// Completes a tap: only the finger that pressed counts, and releasing it off the field drops the
// press without focusing.
void InputField::FingerUp(const Finger& finger) {
    if (finger.index != pressedFinger_) {
        return;
    }
    pressedFinger_ = -1;
    if (Owns(finger.screenPosition)) {
        Focus();
    }
}

void InputField::Focus() {
    // Interactability is tested again because it may have changed since the finger went down.
    if (focused_ || !IsInteractable()) {
        return;
    }
    if (InputField* other = focusedField.Get(); other && other != this) {
        // The other field must end first: its EndEdit calls StopTextInput, which would otherwise
        // come after the StartTextInput below and stop the typing for this field.
        other->EndEdit();
    }
    focusedField = this;
    focused_ = true;
    pending_.clear();
    blinkStart_ = Engine::Current().time.UnscaledNow();
    Engine::Current().app.StartTextInput();
}

// The focus state is cleared before the listeners run, so a listener that calls EndEdit again
// returns at once and one that calls Focus starts a fresh edit. An unfinished character in
// pending_ is dropped.
void InputField::EndEdit() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    pending_.clear();
    if (focusedField == this) {
        focusedField = nullptr;
    }
    Engine::Current().app.StopTextInput();
    RefreshCaret();
    onEndEdit.Invoke(text_);
}

void InputField::SetText(std::string_view value, bool notify) {
    const std::string before = text_;
    text_.clear();
    Append(Utf8::Clean(value));
    // Compared after cleaning and cutting: with a limit of 3, setting "abcd" over "abc" changes
    // nothing and notifies nobody.
    if (text_ == before) {
        return;
    }
    dirty_ = true;
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

// Expects cleaned text. With a limit of 5, a value of 4 characters and "xyz" added, room is 1 and
// just "x" goes in. Cutting at the position Utf8::Next reaches never splits a character. A value
// already over a lowered limit is not shortened; it simply gets no more.
void InputField::Append(std::string_view addition) {
    if (characterLimit <= 0) {
        text_ += addition;
        return;
    }
    const size_t length = Utf8::Length(text_);
    size_t room = length < static_cast<size_t>(characterLimit) ? characterLimit - length : 0;
    size_t end = 0;
    while (room > 0 && end < addition.size()) {
        Utf8::Next(addition, end);
        --room;
    }
    text_ += addition.substr(0, end);
}

void InputField::OnUpdate() {
    if (!focused_) {
        return;
    }
    // Keystroke by keystroke: a slow frame can hold several presses, and
    // each one counts, in the order typed.
    for (const Keystroke& stroke : Engine::Current().input.Keystrokes()) {
        // Text takes precedence over the key, so a stroke that carries text is typed whatever its
        // key is.
        if (!stroke.text.empty()) {
            Type(stroke.text);
        } else if (stroke.key == Key::BACKSPACE) {
            Backspace();
        } else if (stroke.key == Key::RETURN) {
            EndEdit();
            // Strokes after Return in the same frame belong to no edit and are dropped.
            return;
        }
    }
}

// Joins the bytes held from the previous call with the new ones and holds back any unfinished end.
// If E2 arrives alone, it waits in pending_ and nothing changes; when 82 AC follows, all three
// bytes are appended as one character.
void InputField::Type(std::string_view typed) {
    std::string bytes = pending_;
    bytes += typed;
    const size_t held = IncompleteTail(bytes);
    pending_ = bytes.substr(bytes.size() - held);
    bytes.resize(bytes.size() - held);
    const size_t before = text_.size();
    Append(Utf8::Clean(bytes));
    // Append can only lengthen the value, so an equal size means that nothing was added, as with a
    // full field, and no change is reported.
    if (text_.size() != before) {
        Changed();
    }
}

// Also discards a half-received character, so its later bytes cannot complete it after the
// deletion. A letter with a separate combining accent takes two presses, one for each code point.
void InputField::Backspace() {
    pending_.clear();
    if (text_.empty()) {
        return;
    }
    text_.resize(LastCodePoint(text_, text_.size()));
    Changed();
}

void InputField::Changed() {
    dirty_ = true;
    // The caret stays lit while the player types.
    blinkStart_ = Engine::Current().time.UnscaledNow();
    onValueChanged.Invoke(text_);
}

void InputField::OnAfterUpdate() {
    RefreshShown();
    RefreshCaret();
}

void InputField::RefreshShown() {
    Text* text = textComponent.Get();
    if (placeholder) {
        placeholder->SetEnabled(text_.empty());
    }
    if (!text) {
        shown_ = text_;
        return;
    }
    const RectTransform* rect = text->Get<RectTransform>();
    const float width = rect ? rect->Size().x : 0.0f;
    // Skips the layout while its inputs are unchanged. Comparing the Text's own string with shown_
    // also catches a write from elsewhere, which is then replaced. The initial -1 sizes and dirty_
    // make the first pass run.
    if (!dirty_ && width == laidOutWidth_ && text->fontSize == laidOutFontSize_ && text->text == shown_) {
        return;
    }
    dirty_ = false;
    laidOutWidth_ = width;
    laidOutFontSize_ = text->fontSize;
    text->wrap = TextWrap::OVERFLOW;

    const std::shared_ptr<Font> font = text->ResolvedFont();
    // Space for the caret is set aside, so it fits after the text.
    const float room = std::max(0.0f, width - caretWidth);
    size_t start = 0;
    if (font && !text_.empty()) {
        // Walk back from the end over the shaped widths of the value's last
        // characters until the next would not fit: the cost follows what a
        // field can show, not the length of the value.
        size_t tail = text_.size();
        for (int n = 0; tail > 0 && n < MAX_SHOWN; ++n) {
            tail = LastCodePoint(text_, tail);
        }
        std::u32string characters;
        // offsets[i] is the byte position in text_ of characters[i], which leads from a character
        // index back to a place to cut.
        std::vector<size_t> offsets;
        for (size_t pos = tail; pos < text_.size();) {
            offsets.push_back(pos);
            characters.push_back(Utf8::Next(text_, pos));
        }
        const TextShaper::Shaped& shaped =
            TextShaper::Shared().Shape(*font, characters, BidiText::Direction::AUTO);
        float span = 0.0f;
        size_t first = characters.size();
        // Advances are scaled by the font size. With room 100 and advances of 0.5 at size 40, each
        // character takes 20 and the last five fit; of twelve characters, first stops at 7.
        while (first > 0 && span + shaped.advances[first - 1] * text->fontSize <= room) {
            span += shaped.advances[--first] * text->fontSize;
        }
        // When not even the last character fits, first equals the count and the shown text is
        // empty.
        start = first < offsets.size() ? offsets[first] : text_.size();
        // The layout's own measure has the last word (kerning, rounding).
        while (start < text_.size() && TextLayout::MeasureWidth(*font, std::string_view(text_).substr(start),
                                                                text->fontSize) > room) {
            Utf8::Next(text_, start);
        }
    }
    shown_ = text_.substr(start);
    text->text = shown_;
    shownWidth_ = font ? TextLayout::MeasureWidth(*font, shown_, text->fontSize) : 0.0f;
}

void InputField::RefreshCaret() {
    caretVisible_ = false;
    Image* caret = caret_.Get();
    Text* text = textComponent.Get();
    if (focused_ && Engine::Exists()) {
        // At 0.85 blinks per second the period is about 1.18 seconds, and the caret is lit for the
        // first half of it. A rate of 0 gives period 0, which means always lit.
        const double period = caretBlinkRate > 0.0f ? 1.0 / caretBlinkRate : 0.0;
        const double since = Engine::Current().time.UnscaledNow() - blinkStart_;
        caretVisible_ = period <= 0.0 || std::fmod(since, period) < period * 0.5;
    }
    if (!caret || !text) {
        return;
    }
    caret->color = caretVisible_ ? caretColor : glm::vec4(0.0f);
    RectTransform* rect = caret->Get<RectTransform>();
    const RectTransform* textRect = text->Get<RectTransform>();
    if (!rect || !textRect) {
        return;
    }
    // The caret sits after the shown text, placed as the text's alignment places it.
    const int alignment = static_cast<int>(text->alignment);
    const int column = alignment % 3; // left, centre, right
    const int row = alignment / 3;    // upper, middle, lower
    const float width = textRect->Size().x;
    // In a width of 200 with 80 of shown text, centring puts the left edge at 60, so the caret
    // goes to 140.
    const float left = column == 0 ? 0.0f : column == 1 ? (width - shownWidth_) * 0.5f : width - shownWidth_;
    const float y = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    // Anchor and pivot share the same y, so the caret lines up with the top, middle or bottom of
    // the text's rect without a vertical offset.
    rect->anchorMin = rect->anchorMax = {0.0f, y};
    rect->pivot = {0.0f, y};
    // Right-aligned text ends exactly at the width; the minimum pulls the caret back by its own
    // width so that it stays inside.
    rect->anchoredPosition = {std::min(left + shownWidth_, std::max(width - caretWidth, 0.0f)), 0.0f};
    rect->sizeDelta = {caretWidth, text->fontSize * 1.15f};
}

} // namespace engine
