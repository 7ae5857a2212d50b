#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::PushKey(Key key, bool down, bool repeat) {
    if (!repeat) {
        pending_.keys.emplace_back(key, down);
    }
    if (down) {
        pending_.keystrokes.push_back({key, {}});
    }
}

void Input::PushFinger(const FingerEvent& event) {
    pending_.fingers.push_back(event);
}

void Input::PushText(const std::string& utf8) {
    pending_.text += utf8;
    // Empty text is dropped because a keystroke with empty text would read as a press of
    // Key::OTHER.
    if (!utf8.empty()) {
        pending_.keystrokes.push_back({Key::OTHER, utf8});
    }
}

void Input::PushFocus(bool focused) {
    pending_.focus.push_back(focused);
}

void Input::Push(const InputEvent& event) {
    struct Dispatch {
        Input& input;
        void operator()(const FingerEvent& e) const { input.PushFinger(e); }
        void operator()(const KeyEvent& e) const { input.PushKey(e.key, e.down, e.repeat); }
        void operator()(const TextEvent& e) const { input.PushText(e.utf8); }
        void operator()(const FocusEvent& e) const { input.PushFocus(e.focused); }
    };
    std::visit(Dispatch{*this}, event);
}

void Input::BeginFrame() {
    for (const auto& [key, down] : pending_.keys) {
        ApplyKey(key, down);
    }
    for (const FingerEvent& event : pending_.fingers) {
        ApplyFinger(event);
    }
    text_ += pending_.text;
    keystrokes_.insert(keystrokes_.end(), pending_.keystrokes.begin(), pending_.keystrokes.end());
    for (const bool focused : pending_.focus) {
        focusLost_ = focusLost_ || (focused_ && !focused);
        focused_ = focused;
    }
    pending_ = Pending{};
}

void Input::ApplyKey(Key key, bool down) {
    auto held = std::find(heldKeys_.begin(), heldKeys_.end(), key);
    if (down) {
        // A down for a key already held is ignored. Down and up in one batch leave the key in
        // downThisFrame_ but not in heldKeys_, so GetKeyDown is true while GetKey is false.
        if (held == heldKeys_.end()) {
            heldKeys_.push_back(key);
            downThisFrame_.push_back(key);
        }
    } else if (held != heldKeys_.end()) {
        heldKeys_.erase(held);
    }
}

void Input::ApplyFinger(const FingerEvent& event) {
    fingers_.push_back(event);
    pointer_ = event.position;
    if (event.kind == FingerEvent::Kind::DOWN) {
        held_ = true;
    } else if (event.kind == FingerEvent::Kind::UP) {
        held_ = false;
    }
}

bool Input::GetKeyDown(Key key) const {
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), key) != downThisFrame_.end();
}

bool Input::TakeKeyDown(Key key) {
    const auto found = std::find(downThisFrame_.begin(), downThisFrame_.end(), key);
    if (found == downThisFrame_.end()) {
        return false;
    }
    downThisFrame_.erase(found);
    return true;
}

bool Input::GetKey(Key key) const {
    return std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end();
}

void Input::EndFrame() {
    downThisFrame_.clear();
    fingers_.clear();
    text_.clear();
    keystrokes_.clear();
    focusLost_ = false;
}

} // namespace engine
