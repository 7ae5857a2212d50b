#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FrameSteps.h"

#include <gtest/gtest.h>

// An engine with one canvas on a 1080x1920 screen (one canvas unit per
// pixel, y up in the layout, y down on screen), widgets placed by their
// centre, and fingers that press, move and lift a frame at a time.
class WidgetTestScene : public ::testing::Test {
protected:
    static constexpr float FRAME = testing_support::FRAME;

    WidgetTestScene() : engine({}) {
        engine.SetScreenSize(1080, 1920);
        canvas = &engine.world.Create("Canvas");
        canvas->Add<engine::Canvas>();
    }

    // A widget centred at `centre` (canvas units from the canvas centre, y up),
    // with an Image as its raycast target.
    engine::SceneObject& AddWidget(const char* name, glm::vec2 centre, glm::vec2 size,
                                   engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine.world.Create(name, &(parent ? parent : canvas)->GetTransform());
        auto& rect = object.Add<engine::RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        object.Add<engine::Image>();
        return object;
    }

    // The screen pixel of a canvas point given from the canvas centre (y up).
    static glm::vec2 Screen(glm::vec2 centre) { return {540.0f + centre.x, 960.0f - centre.y}; }

    void Finger(engine::FingerEvent::Kind kind, glm::vec2 screen, int finger = 0) {
        engine.input.PushFinger({kind, finger, screen});
        engine.Frame(FRAME);
    }
    void Down(glm::vec2 screen, int finger = 0) { Finger(engine::FingerEvent::Kind::DOWN, screen, finger); }
    void Move(glm::vec2 screen, int finger = 0) { Finger(engine::FingerEvent::Kind::MOVE, screen, finger); }
    void Up(glm::vec2 screen, int finger = 0) { Finger(engine::FingerEvent::Kind::UP, screen, finger); }
    void Tap(glm::vec2 screen) {
        Down(screen);
        Up(screen);
    }
    void Run(float seconds) { testing_support::RunFor(engine, seconds); }

    engine::Engine engine;
    engine::SceneObject* canvas = nullptr;
};
