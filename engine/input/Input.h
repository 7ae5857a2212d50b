#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// PAUSE is a gamepad's Start button; UP to RIGHT are the arrow keys, a D-pad or
// a stick. CTRL and SHIFT stand for either key of the pair; the letters are the
// ones of the text field's shortcuts, by what the key types in the layout.
enum class Key {
    ESCAPE,
    BACK,
    SPACE,
    RETURN,
    BACKSPACE,
    F1,
    TAB,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    PAUSE,
    HOME,
    END,
    DELETE,
    CTRL,
    SHIFT,
    A,
    C,
    V,
    X,
    OTHER
};

// A finger (mouse button 0 is finger 0; touches map to fingers 1..n).
// Positions are in window pixels, origin top left.
struct FingerEvent {
    enum class Kind { DOWN, UP, MOVE } kind;
    int finger = 0;
    glm::vec2 position{0.0f};
    bool operator==(const FingerEvent&) const = default;
};

// One thing typed, in the order the keyboard sent it: a piece of text
// (UTF-8) or, with `text` empty, a key press (key repeats included).
struct Keystroke {
    Key key = Key::OTHER;
    std::string text;
};

// A key going down or up; `repeat` is the keyboard's auto-repeat of a held key.
struct KeyEvent {
    Key key = Key::OTHER;
    bool down = false;
    bool repeat = false;
    bool operator==(const KeyEvent&) const = default;
};

// A piece of typed text, UTF-8.
struct TextEvent {
    std::string utf8;
    bool operator==(const TextEvent&) const = default;
};

// The window gained (true) or lost the focus, was minimised or went to the background.
struct FocusEvent {
    bool focused = true;
    bool operator==(const FocusEvent&) const = default;
};

// One event as the platform delivers it: what a recording of a run keeps and
// a replay pushes again.
using InputEvent = std::variant<FingerEvent, KeyEvent, TextEvent, FocusEvent>;

// Input of one frame. The platform backend, tests and the autoplayer push
// events at any time; they belong to the next frame that begins (BeginFrame
// at the start of Engine::Frame) and are cleared after it.
class Input {
public:
    // `repeat`: the keyboard's auto-repeat of a held key. It changes no key
    // state (GetKeyDown stays false) and only adds a keystroke.
    void PushKey(Key key, bool down, bool repeat = false);
    void PushFinger(const FingerEvent& event);
    void PushText(const std::string& utf8);
    void PushFocus(bool focused);
    // Any of the above.
    void Push(const InputEvent& event);

    // Pressed during this frame (the back key on phones, Escape on desktop, both report BACK and ESCAPE).
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    // GetKeyDown for the one handler that acts on the press: later readers
    // in the same frame see no press (a dialog's Enter is not also a tap).
    bool TakeKeyDown(Key key);
    const std::vector<FingerEvent>& FingerEvents() const { return fingers_; }
    const std::string& TextTyped() const { return text_; }
    // Every key press and text piece of this frame, in order: two presses
    // of one key within a frame are two keystrokes (GetKeyDown says only
    // that there was one), which is what a text field needs.
    const std::vector<Keystroke>& Keystrokes() const { return keystrokes_; }
    // Last known pointer position in window pixels.
    glm::vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return held_; }
    // False while the window is out of focus, minimised or in the background.
    bool Focused() const { return focused_; }
    // The focus went during this frame (it may have come back within it).
    bool FocusLost() const { return focusLost_; }

    // The loop calls these around each frame.
    void BeginFrame();
    void EndFrame();

private:
    struct Pending {
        std::vector<std::pair<Key, bool>> keys;
        std::vector<FingerEvent> fingers;
        std::string text;
        std::vector<Keystroke> keystrokes;
        std::vector<bool> focus;
    };
    void ApplyKey(Key key, bool down);
    void ApplyFinger(const FingerEvent& event);

    Pending pending_;
    std::vector<Key> downThisFrame_;
    std::vector<Key> heldKeys_;
    std::vector<FingerEvent> fingers_;
    std::string text_;
    std::vector<Keystroke> keystrokes_;
    glm::vec2 pointer_{0.0f};
    bool held_ = false;
    bool focused_ = true;
    bool focusLost_ = false;
};

} // namespace engine
