/*
 * Feeds synthetic finger events through a whole engine, one event per frame, and checks the
 * gestures its touch handling reports. The fixture subscribes to three gestures and appends each
 * report, with a copy of the finger, to one shared vector. Tests read that vector by index, so the
 * order of reports is checked along with their content. Further cases put a widget under the
 * finger and tie a subscription to the life of a token.
 */
#include "engine/input/Touch.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Finger;
using engine::FingerEvent;
using Gesture = engine::Touch::Gesture;

class TouchTest : public ::testing::Test {
protected:
    TouchTest() : engine_({}) {
        engine_.SetScreenSize(1080, 1920);
        for (Gesture g : {Gesture::FINGER_DOWN, Gesture::FINGER_UP, Gesture::SWIPE}) {
            engine_.touch.Subscribe(g, [this, g](const Finger& f) { seen_.push_back({g, f}); });
        }
    }

    // The event is queued before the frame runs, so that frame handles it. `frame` is the frame's
    // length in seconds; a long one stands for a finger held down.
    void Push(FingerEvent::Kind kind, glm::vec2 at, float frame = 1.0f / 60.0f) {
        engine_.input.PushFinger({kind, 0, at});
        engine_.Frame(frame);
    }

    engine::Engine engine_;
    std::vector<std::pair<Gesture, Finger>> seen_;
};

TEST_F(TouchTest, ATapIsADownAndAnUpWithoutSwipe) {
    Push(FingerEvent::Kind::DOWN, {500, 900});
    Push(FingerEvent::Kind::UP, {502, 901});
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].first, Gesture::FINGER_DOWN);
    EXPECT_EQ(seen_[1].first, Gesture::FINGER_UP);
    EXPECT_FALSE(seen_[1].second.swipe);
    // The delta runs from the press to the release: (502 - 500, 901 - 900) = (2, 1).
    EXPECT_EQ(seen_[1].second.swipeScreenDelta, glm::vec2(2, 1));
}

TEST_F(TouchTest, AQuickLongMoveIsAFlickAndASlowOneIsNot) {
    Push(FingerEvent::Kind::DOWN, {800, 900});
    Push(FingerEvent::Kind::MOVE, {500, 900});
    Push(FingerEvent::Kind::UP, {300, 905});
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[1].first, Gesture::SWIPE) << "the swipe comes before the finger-up";
    EXPECT_TRUE(seen_[1].second.swipe);
    EXPECT_LT(seen_[1].second.swipeScreenDelta.x, 0.0f);

    // Empties the record so that the indexes below start again at the second press.
    seen_.clear();
    Push(FingerEvent::Kind::DOWN, {800, 900});
    // The same 500 pixels to the left as before, but the last frame alone lasts a second instead
    // of 1/60. SWIPE is still reported; only the finger's `swipe` flag tells a flick from a drag.
    Push(FingerEvent::Kind::UP, {300, 900}, 1.0f); // held a whole second
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[1].first, Gesture::SWIPE);
    EXPECT_FALSE(seen_[1].second.swipe) << "a slow drag is no flick";
}

TEST_F(TouchTest, FingersOverInterfaceWidgetsSaySo) {
    engine::SceneObject& canvas = engine_.world.Create("Canvas");
    canvas.Add<engine::Canvas>();
    engine::SceneObject& button = engine_.world.Create("Button", &canvas.GetTransform());
    auto& rect = button.Add<engine::RectTransform>();
    // Anchors and pivot at the bottom centre make the button grow upwards from the screen's lower
    // edge. At one canvas unit per pixel it covers x 340 to 740 and the lowest 200 rows, y 1720 to
    // 1920.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {400, 200};
    button.Add<engine::Image>();

    Push(FingerEvent::Kind::DOWN, {540, 1850}); // bottom middle: on the button
    Push(FingerEvent::Kind::UP, {540, 1850});
    Push(FingerEvent::Kind::DOWN, {540, 300});
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_TRUE(seen_[0].second.startedOverGui);
    EXPECT_FALSE(seen_[2].second.startedOverGui);

    // No frame runs between this change and the query, so the answer has to follow the flag at
    // once.
    button.Get<engine::Image>()->raycastTarget = false;
    EXPECT_FALSE(engine_.touch.IsOverInterface({540, 1850}));
}

TEST_F(TouchTest, ASubscriptionEndsWithItsLifetime) {
    int calls = 0;
    {
        engine::LifeToken owner;
        engine_.touch.Subscribe(
            Gesture::FINGER_DOWN, [&](const Finger&) { ++calls; }, owner.Watch());
        // The only press within the token's life. The press after the block goes uncounted, which
        // keeps `calls` at 1.
        Push(FingerEvent::Kind::DOWN, {1, 1});
    }
    Push(FingerEvent::Kind::UP, {1, 1});
    Push(FingerEvent::Kind::DOWN, {1, 1});
    EXPECT_EQ(calls, 1);
}

} // namespace
