/*
 * Turns the raw finger events of a frame into tracked fingers and gesture calls. Process ages the
 * fingers in fingers_, applies the events in order and hands a Finger to Raise, which calls the
 * matching subscribers in order of subscription. It reads the frame's event list, so it has to run
 * between Input's BeginFrame and EndFrame.
 */
#include "engine/input/Touch.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

int Touch::Subscribe(Gesture gesture, Handler handler, Lifetime life) {
    const int id = nextId_++;
    subscriptions_.push_back({id, gesture, std::move(handler), std::move(life)});
    return id;
}

void Touch::Unsubscribe(int id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

Finger* Touch::Find(int index) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [index](const Finger& f) { return f.index == index; });
    return it == fingers_.end() ? nullptr : &*it;
}

void Touch::Process(const Input& input, float unscaledDelta, int screenHeight) {
    // Ageing comes before the events, so a finger that goes down now starts at age 0, and a tap
    // within one frame is lifted at age 0.
    for (Finger& finger : fingers_) {
        finger.age += unscaledDelta;
    }
    const float swipeDistance = SWIPE_DISTANCE * static_cast<float>(screenHeight);
    for (const FingerEvent& event : input.FingerEvents()) {
        switch (event.kind) {
        case FingerEvent::Kind::DOWN: {
            Finger finger;
            finger.index = event.finger;
            finger.screenPosition = finger.startScreenPosition = event.position;
            finger.isOverGui = finger.startedOverGui = IsOverInterface(event.position);
            // A repeated DOWN replaces the old entry, keeping one entry per index, which Find
            // relies on.
            std::erase_if(fingers_, [&](const Finger& f) { return f.index == event.finger; });
            fingers_.push_back(finger);
            Raise(Gesture::FINGER_DOWN, finger);
            break;
        }
        case FingerEvent::Kind::MOVE:
            if (Finger* finger = Find(event.finger)) {
                finger->screenPosition = event.position;
                finger->swipeScreenDelta = event.position - finger->startScreenPosition;
                finger->isOverGui = IsOverInterface(event.position);
            }
            break;
        case FingerEvent::Kind::UP: {
            Finger* held = Find(event.finger);
            if (!held) {
                break;
            }
            // Copied because the erase below invalidates `held`. Handlers of SWIPE and FINGER_UP
            // therefore no longer see this finger in Fingers().
            Finger finger = *held;
            std::erase_if(fingers_, [&](const Finger& f) { return f.index == event.finger; });
            finger.screenPosition = event.position;
            finger.swipeScreenDelta = event.position - finger.startScreenPosition;
            finger.isOverGui = IsOverInterface(event.position);
            // On a screen 1000 pixels high the threshold is 30 pixels. A finger lifted 40 pixels
            // away raises SWIPE either way, with `swipe` true after 0.2 s and false after 0.5 s.
            const bool far = glm::length(finger.swipeScreenDelta) >= swipeDistance;
            finger.swipe = far && finger.age <= FLICK_TIME;
            if (far) {
                Raise(Gesture::SWIPE, finger);
            }
            Raise(Gesture::FINGER_UP, finger);
            break;
        }
        }
    }
}

void Touch::Raise(Gesture gesture, const Finger& finger) {
    // Handlers may subscribe or unsubscribe: walk a copy of the ids.
    std::vector<int> ids;
    for (const Subscription& s : subscriptions_) {
        if (s.gesture == gesture) {
            ids.push_back(s.id);
        }
    }
    for (int id : ids) {
        // Looked up afresh for each id, since an earlier handler may have shifted or removed
        // entries. Subscriptions added meanwhile wait for the next Raise.
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [id](const Subscription& s) { return s.id == id; });
        if (it == subscriptions_.end()) {
            continue;
        }
        // An ended lifetime is noticed only here, so its entry stays until its gesture is next
        // raised.
        if (!it->life.Alive()) {
            subscriptions_.erase(it);
            continue;
        }
        Handler handler = it->handler; // the call may erase the subscription
        handler(finger);
    }
}

} // namespace engine
