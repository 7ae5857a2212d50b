#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Key { ESCAPE, BACK, SPACE, RETURN, BACKSPACE, F1, OTHER };

// A finger (mouse button 0 is finger 0; touches map to fingers 1..n).
// Positions are in window pixels, origin top left.
struct FingerEvent {
    enum class Kind { DOWN, UP, MOVE } kind;
    int finger = 0;
    glm::vec2 position{0.0f};
};

// Input of one frame, filled by the platform backend (or by tests) before the
// frame runs and cleared after it.
class Input {
public:
    void PushKey(Key key, bool down);
    void PushFinger(const FingerEvent& event);
    void PushText(const std::string& utf8);

    // Pressed during this frame (the back key on phones, Escape on desktop, both report BACK and ESCAPE).
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    const std::vector<FingerEvent>& FingerEvents() const { return fingers_; }
    const std::string& TextTyped() const { return text_; }
    // Last known pointer position in window pixels.
    glm::vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return held_; }

    // The loop calls this after each frame.
    void EndFrame();

private:
    std::vector<Key> downThisFrame_;
    std::vector<Key> heldKeys_;
    std::vector<FingerEvent> fingers_;
    std::string text_;
    glm::vec2 pointer_{0.0f};
    bool held_ = false;
};

} // namespace engine
