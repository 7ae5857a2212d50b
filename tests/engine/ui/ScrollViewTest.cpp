/*
 * Drives a scroll view with simulated touches and engine frames, then checks the content's
 * position and speed. Touch coordinates grow downwards while the content's y grows upwards, so a
 * finger moving up the screen raises Y. A drag needs a press, one move that crosses the threshold,
 * and further moves that scroll; gliding and springing back then happen as frames run.
 */
#include "engine/ui/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/WidgetTestScene.h"

#include <cmath>

namespace {

using engine::ScrollView;

// A vertical list: a 600x800 view in the middle of the screen (screen y 560
// to 1360) over 3000 units of content whose top starts at the view's top, so
// the content scrolls from y = 0 to y = 2200.
class ScrollViewTest : public WidgetTestScene {
protected:
    // Content height minus view height: 3000 - 800.
    static constexpr float END = 2200.0f;

    ScrollViewTest() {
        engine::SceneObject& view = AddWidget("View", {0, 0}, {600, 800});
        view.Add<engine::RectMask>();
        scroll = &view.Add<ScrollView>();
        engine::SceneObject& object = engine.world.Create("Content", &view.GetTransform());
        content = &object.Add<engine::RectTransform>();
        // Anchor and pivot both sit at the top centre, so y = 0 lines up the top edges and a
        // larger y reveals lower content.
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {600, 3000};
        scroll->content = content;
    }

    float Y() const { return content->anchoredPosition.y; }

    ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerOnTheEnabledAxisOnly) {
    Down({540, 960});
    Move({540, 940}); // past the drag threshold: the drag starts here
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_EQ(content->anchoredPosition, glm::vec2(0, 0)) << "no jump by the threshold";
    // Measured from where the drag began, not from the press: 940 - 740 = 200. The 60 units
    // sideways must have no effect.
    Move({600, 740});
    EXPECT_NEAR(Y(), 200.0f, 0.01f);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f) << "horizontal scrolling is off";

    Move({600, 640});
    Up({600, 640});
    EXPECT_FALSE(scroll->Dragging());
    const float released = Y();
    EXPECT_GT(scroll->Velocity().y, 1000.0f) << "a quick drag leaves the list gliding";
    // Even at 1000 units per second, slowing to 13.5% each second, 0.2 s covers about 165 units.
    Run(0.2f);
    EXPECT_GT(Y(), released + 100.0f);
}

TEST_F(ScrollViewTest, InertiaSlowsDownByTheDecelerationRate) {
    scroll->SetVelocity({500, 1000});
    float speed = scroll->Velocity().y;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(FRAME);
        ASSERT_LT(scroll->Velocity().y, speed) << "frame " << frame;
        speed = scroll->Velocity().y;
    }
    // After a second 13.5% of the speed is left; the distance is about its
    // integral (frame steps fall a little short of it).
    EXPECT_NEAR(scroll->Velocity().y, 135.0f, 3.0f);
    // The integral of 1000 * 0.135^t over one second is 865 / ln(1 / 0.135), about 432. That is
    // far from END, so no spring interferes.
    EXPECT_NEAR(Y(), 865.0f / std::log(1.0f / 0.135f), 10.0f);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);

    Run(5.0f);
    // Decay alone would still leave about 0.006 after six seconds, so the exact zero requires the
    // view to stop the glide outright.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f)) << "it comes to rest";
    const float rest = Y();
    Run(1.0f);
    EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollViewTest, ContentPastAnEndSpringsBackWithoutOvershooting) {
    const struct { float start, end; } cases[] = {{-300.0f, 0.0f}, {END + 400.0f, END}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        content->anchoredPosition.y = c.start;
        // The sign makes an overshoot positive from either direction: starting at 2600, a Y of
        // 2190 gives (2190 - 2200) * -1 = 10 and fails.
        const float side = c.end > c.start ? 1.0f : -1.0f;
        for (int frame = 0; frame < 60; ++frame) {
            engine.Frame(FRAME);
            ASSERT_LE((Y() - c.end) * side, 0.001f) << "overshot at frame " << frame;
        }
        EXPECT_NEAR(Y(), c.end, 0.5f);
        EXPECT_EQ(scroll->OffsetToBounds(), glm::vec2(0.0f));
    }
}

TEST_F(ScrollViewTest, DraggingPastAnEndStretchesLessThanTheFingerMoves) {
    Down({540, 700});
    Move({540, 720});
    // Following the finger fully would put Y at -400; the limits below demand a visible but
    // reduced stretch.
    Move({540, 1120}); // 400 down at the top end
    EXPECT_LT(Y(), -50.0f);
    EXPECT_GT(Y(), -300.0f);
    Up({540, 1120});
    Run(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEnd) {
    scroll->movement = ScrollView::Movement::CLAMPED;
    // Fast enough to glide nearly 4000 units at the decay rate tested above, so the content is
    // sure to meet the end at 2200.
    scroll->SetVelocity({0, 8000});
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(FRAME);
        ASSERT_LE(Y(), END + 0.001f);
    }
    EXPECT_NEAR(Y(), END, 0.001f);
}

TEST_F(ScrollViewTest, AButtonInTheListClicksOnATapButNotOnADrag) {
    engine::SceneObject& item = AddWidget("Item", {0, -100}, {400, 200}, &content->Object());
    auto& rect = *item.Get<engine::RectTransform>();
    // Hangs the item from the content's top: 100 units down and 200 high, it spans screen y 660 to
    // 860, and the tap at 760 hits its middle.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
    int clicks = 0;
    item.Add<engine::Button>().onClick.Add([&clicks] { ++clicks; });

    Tap({540, 760});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Y(), 0.0f);

    Down({540, 760});
    Move({540, 700});
    Move({540, 600});
    // The button has scrolled along with the finger and is still under it, so it is the drag that
    // must cancel the click, not leaving the button.
    Up({540, 600});
    EXPECT_EQ(clicks, 1) << "the drag scrolled instead";
    EXPECT_GT(Y(), 100.0f);
}

} // namespace
