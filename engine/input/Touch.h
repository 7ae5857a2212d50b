#pragma once

#include "engine/core/Lifetime.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

class Input;

// One finger from touch-down to lift-off. Positions in screen pixels, origin top left.
struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    // From where the finger went down to where it is (or was lifted).
    glm::vec2 swipeScreenDelta{0.0f};
    float age = 0.0f; // seconds since it went down (unscaled)
    // The quick-flick test: lifted soon after going down, having moved far enough.
    bool swipe = false;
    // Whether the finger went down over an interface widget.
    bool startedOverGui = false;
    // Whether it is over an interface widget now.
    bool isOverGui = false;
};

// The touch-gesture facility: finger-down, finger-up and swipe events built
// from the frame's raw finger input, delivered at the start of the frame to
// subscribers. A subscription ends when its lifetime does or on Unsubscribe.
class Touch {
public:
    // A flick: lifted within this time (s) after moving at least this far
    // (fraction of the screen height).
    static constexpr float FLICK_TIME = 0.35f;
    static constexpr float SWIPE_DISTANCE = 0.03f;

    using Handler = std::function<void(const Finger&)>;
    enum class Gesture { FINGER_DOWN, FINGER_UP, SWIPE };

    int Subscribe(Gesture gesture, Handler handler, Lifetime life = {});
    void Unsubscribe(int id);

    // Tells whether a screen point is over the interface; set by the engine.
    void SetInterfaceTest(std::function<bool(glm::vec2)> test) { overInterface_ = std::move(test); }
    // While a full-screen panel of the immediate-mode pass takes the taps (it
    // has no widgets for the interface test to find), every point is over the
    // interface, so nothing under the panel reacts to them.
    void SetCovered(bool covered) { covered_ = covered; }
    bool Covered() const { return covered_; }
    bool IsOverInterface(glm::vec2 screenPoint) const {
        return covered_ || (overInterface_ && overInterface_(screenPoint));
    }

    // Turns the frame's finger events into gestures and calls the subscribers.
    void Process(const Input& input, float unscaledDelta, int screenHeight);

    const std::vector<Finger>& Fingers() const { return fingers_; }

private:
    struct Subscription {
        int id;
        Gesture gesture;
        Handler handler;
        Lifetime life;
    };
    void Raise(Gesture gesture, const Finger& finger);
    Finger* Find(int index);

    std::vector<Subscription> subscriptions_;
    std::vector<Finger> fingers_;
    std::function<bool(glm::vec2)> overInterface_;
    bool covered_ = false;
    int nextId_ = 1;
};

} // namespace engine
