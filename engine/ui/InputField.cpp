#include "engine/ui/InputField.h"

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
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
    if (textComponent && !caretImage_) {
        // The light first, so that the caret draws over it.
        selectionImage_ = &MakeChildImage("Selection");
        caretImage_ = &MakeChildImage("Caret");
    }
    dirty_ = true;
}

Image& InputField::MakeChildImage(const char* name) {
    SceneObject& object = GetWorld().Create(name, &textComponent->GetTransform());
    object.Add<RectTransform>();
    Image& image = object.Add<Image>();
    image.raycastTarget = false;
    image.color = glm::vec4(0.0f);
    return image;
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
    if (focused_ || !IsInteractable()) {
        return;
    }
    if (InputField* other = focusedField.Get(); other && other != this) {
        other->EndEdit();
    }
    focusedField = this;
    focused_ = true;
    pending_.clear();
    caret_ = anchor_ = text_.size();
    dirty_ = true;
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
    caret_ = anchor_ = 0;
    Insert(Utf8::Clean(value));
    if (text_ == before) {
        return;
    }
    dirty_ = true;
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

std::string InputField::SelectedText() const {
    const size_t from = std::min(caret_, anchor_);
    return text_.substr(from, std::max(caret_, anchor_) - from);
}

void InputField::Insert(std::string_view addition) {
    const size_t from = std::min(caret_, anchor_);
    const size_t to = std::max(caret_, anchor_);
    size_t end = addition.size();
    if (characterLimit > 0) {
        const size_t kept =
            Utf8::Length(text_) - Utf8::Length(std::string_view(text_).substr(from, to - from));
        size_t room = kept < static_cast<size_t>(characterLimit) ? characterLimit - kept : 0;
        end = 0;
        while (room > 0 && end < addition.size()) {
            Utf8::Next(addition, end);
            --room;
        }
    }
    text_.replace(from, to - from, addition.substr(0, end));
    caret_ = anchor_ = from + end;
    dirty_ = true;
}

void InputField::OnUpdate() {
    if (!focused_) {
        return;
    }
    Input& input = Engine::Current().input;
    const bool ctrl = input.GetKey(Key::CTRL);
    const bool shift = input.GetKey(Key::SHIFT);
    // The keys typed into the field are the field's: nothing else of the
    // frame takes a space, an arrow or the Return that ends the edit as its own.
    for (Key key : {Key::RETURN, Key::SPACE, Key::BACKSPACE, Key::DELETE, Key::LEFT, Key::RIGHT, Key::HOME,
                    Key::END, Key::A, Key::C, Key::V, Key::X}) {
        input.TakeKeyDown(key);
    }
    // Keystroke by keystroke: a slow frame can hold several presses, and
    // each one counts, in the order typed.
    for (const Keystroke& stroke : input.Keystrokes()) {
        if (!stroke.text.empty()) {
            Type(stroke.text);
        } else if (!Press(stroke.key, ctrl, shift)) {
            return;
        }
    }
}

bool InputField::Press(Key key, bool ctrl, bool shift) {
    AppServices& app = Engine::Current().app;
    switch (key) {
    case Key::RETURN:
        EndEdit();
        return false;
    case Key::BACKSPACE:
    case Key::DELETE:
        Erase(key == Key::DELETE);
        break;
    case Key::LEFT:
    case Key::RIGHT: {
        const bool right = key == Key::RIGHT;
        size_t to = caret_;
        if (caret_ != anchor_ && !shift) {
            // Without Shift an arrow first closes the selection on its side.
            to = right ? std::max(caret_, anchor_) : std::min(caret_, anchor_);
        } else if (right && caret_ < text_.size()) {
            Utf8::Next(text_, to);
        } else if (!right && caret_ > 0) {
            to = LastCodePoint(text_, caret_);
        }
        MoveCaret(to, shift);
        break;
    }
    case Key::HOME:
        MoveCaret(0, shift);
        break;
    case Key::END:
        MoveCaret(text_.size(), shift);
        break;
    case Key::A:
        if (ctrl) {
            anchor_ = 0;
            MoveCaret(text_.size(), true);
        }
        break;
    case Key::C:
    case Key::X:
        if (ctrl && caret_ != anchor_) {
            app.SetClipboardText(SelectedText());
            if (key == Key::X) {
                Erase(false);
            }
        }
        break;
    case Key::V:
        if (ctrl) {
            pending_.clear();
            const std::string before = text_;
            Insert(Utf8::Clean(app.GetClipboardText()));
            if (text_ != before) {
                Changed();
            }
        }
        break;
    default:
        break;
    }
    return true;
}

void InputField::Type(std::string_view typed) {
    std::string bytes = pending_;
    bytes += typed;
    const size_t held = IncompleteTail(bytes);
    pending_ = bytes.substr(bytes.size() - held);
    bytes.resize(bytes.size() - held);
    const std::string clean = Utf8::Clean(bytes);
    if (clean.empty()) {
        return;
    }
    const std::string before = text_;
    Insert(clean);
    if (text_ != before) {
        Changed();
    }
}

void InputField::Erase(bool forward) {
    pending_.clear();
    if (caret_ == anchor_) {
        if (forward && caret_ < text_.size()) {
            Utf8::Next(text_, anchor_);
        } else if (!forward && caret_ > 0) {
            anchor_ = LastCodePoint(text_, caret_);
        } else {
            return;
        }
    }
    Insert("");
    Changed();
}

void InputField::MoveCaret(size_t to, bool select) {
    caret_ = to;
    if (!select) {
        anchor_ = caret_;
    }
    dirty_ = true;
    // The caret stays lit while the player moves it.
    blinkStart_ = Engine::Current().time.UnscaledNow();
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
        shownStart_ = 0;
        return;
    }
    const RectTransform* rect = text->Get<RectTransform>();
    const float width = rect ? rect->Size().x : 0.0f;
    if (!dirty_ && width == laidOutWidth_ && text->fontSize == laidOutFontSize_ && text->text == shown_) {
        return;
    }
    dirty_ = false;
    laidOutWidth_ = width;
    laidOutFontSize_ = text->fontSize;
    text->wrap = TextWrap::OVERFLOW;

    const std::shared_ptr<Font> font = text->ResolvedFont();
    auto measure = [&](size_t from, size_t to) {
        return font ? TextLayout::MeasureWidth(*font, std::string_view(text_).substr(from, to - from),
                                               text->fontSize)
                    : 0.0f;
    };
    const float room = std::max(0.0f, width - caretWidth);
    size_t start = 0;
    size_t end = text_.size();
    if (font && !text_.empty()) {
        // The shaped widths of the characters around the caret only: the
        // cost follows what a field can show, not the length of the value.
        size_t from = caret_;
        size_t to = caret_;
        for (int n = 0; n < MAX_SHOWN && from > 0; ++n) {
            from = LastCodePoint(text_, from);
        }
        for (int n = 0; n < MAX_SHOWN && to < text_.size(); ++n) {
            Utf8::Next(text_, to);
        }
        std::u32string characters;
        std::vector<size_t> offsets;
        for (size_t pos = from; pos < to;) {
            offsets.push_back(pos);
            characters.push_back(Utf8::Next(text_, pos));
        }
        offsets.push_back(to);
        const TextShaper::Shaped& shaped =
            TextShaper::Shared().Shape(*font, characters, BidiText::Direction::AUTO);
        std::vector<float> before(characters.size() + 1, 0.0f); // width of the first i characters
        for (size_t i = 0; i < characters.size(); ++i) {
            before[i + 1] = before[i] + shaped.advances[i] * text->fontSize;
        }
        const auto index = [&](size_t byte) {
            return static_cast<size_t>(std::lower_bound(offsets.begin(), offsets.end(), byte) -
                                       offsets.begin());
        };
        // The view moves only as far as the caret needs: it keeps its start
        // unless the caret went past either edge, and fills up from the left
        // when what follows the start fits (so at the end the tail shows).
        const size_t c = index(caret_);
        size_t s = index(std::clamp(shownStart_, from, caret_));
        while (s < c && before[c] - before[s] > room) {
            ++s;
        }
        const size_t n = characters.size();
        while (s > 0 && before[n] - before[s - 1] <= room) {
            --s;
        }
        size_t e = s;
        while (e < n && before[e + 1] - before[s] <= room) {
            ++e;
        }
        start = offsets[s];
        end = offsets[std::max(e, c)];
        // The layout's own measure has the last word (kerning, rounding).
        while (start < end && measure(start, end) > room) {
            if (end > caret_) {
                end = LastCodePoint(text_, end);
            } else {
                Utf8::Next(text_, start);
            }
        }
    }
    shownStart_ = start;
    shown_ = text_.substr(start, end - start);
    text->text = shown_;
    shownWidth_ = measure(start, end);
    caretX_ = measure(start, std::clamp(caret_, start, end));
    selectionX0_ = measure(start, std::clamp(std::min(caret_, anchor_), start, end));
    selectionX1_ = measure(start, std::clamp(std::max(caret_, anchor_), start, end));
}

void InputField::RefreshCaret() {
    caretVisible_ = false;
    Text* text = textComponent.Get();
    if (focused_ && Engine::Exists()) {
        const double period = caretBlinkRate > 0.0f ? 1.0 / caretBlinkRate : 0.0;
        const double since = Engine::Current().time.UnscaledNow() - blinkStart_;
        caretVisible_ = period <= 0.0 || std::fmod(since, period) < period * 0.5;
    }
    const RectTransform* textRect = text ? text->Get<RectTransform>() : nullptr;
    if (!textRect) {
        return;
    }
    // Both sit on the shown text, placed as the text's alignment places it.
    const int alignment = static_cast<int>(text->alignment);
    const int column = alignment % 3; // left, centre, right
    const int row = alignment / 3;    // upper, middle, lower
    const float width = textRect->Size().x;
    const float left = column == 0 ? 0.0f : column == 1 ? (width - shownWidth_) * 0.5f : width - shownWidth_;
    const float y = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    const float height = text->fontSize * 1.15f;
    auto place = [&](Image* image, float x, float w, glm::vec4 color) {
        RectTransform* rect = image ? image->Get<RectTransform>() : nullptr;
        if (!rect) {
            return;
        }
        image->color = color;
        rect->anchorMin = rect->anchorMax = {0.0f, y};
        rect->pivot = {0.0f, y};
        rect->anchoredPosition = {x, 0.0f};
        rect->sizeDelta = {w, height};
    };
    place(caretImage_.Get(), std::min(left + caretX_, std::max(width - caretWidth, 0.0f)), caretWidth,
          caretVisible_ ? caretColor : glm::vec4(0.0f));
    const bool selected = focused_ && selectionX1_ > selectionX0_;
    place(selectionImage_.Get(), left + selectionX0_, selectionX1_ - selectionX0_,
          selected ? selectionColor : glm::vec4(0.0f));
}

} // namespace engine
