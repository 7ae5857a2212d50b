/*
 * Checks widget layout on two levels. The first tests call the UiLayout functions with plain
 * numbers: canvas scale, child rect, and the matrix that places a scaled and turned rect in its
 * parent. The RectTransform tests then build real widgets under a canvas and ask for the same
 * rects through the object tree. Canvas space has its origin at the bottom left with y up, whereas
 * screen rects count pixels from the top left with y down, so the expected y values flip between
 * the two.
 */
#include "engine/ui/UiLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::SceneObject;
using engine::ScreenRect;
using engine::UiLayout;
using engine::UiRect;

// A failure is reported at these lines rather than at the caller's, so the text in what is how to
// find the case.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

void ExpectScreen(const ScreenRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-2f) << what;
    EXPECT_NEAR(r.y, y, 1e-2f) << what;
    EXPECT_NEAR(r.width, w, 1e-2f) << what;
    EXPECT_NEAR(r.height, h, 1e-2f) << what;
}

// The scale is (width / 1080)^(1 - match) * (height / 1920)^match. In landscape that is
// sqrt(1.7778 * 0.5625) = 1, where a plain average of the ratios would give 1.17.
TEST(UiLayoutTest, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    struct Case {
        int width, height;
        float match, scale;
        const char* what;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f, "reference resolution"},
        {540, 960, 0.5f, 0.5f, "half size"},
        {1920, 1080, 0.5f, 1.0f, "landscape: the two ratios cancel out"},
        {1080, 960, 0.5f, 0.70711f, "half as tall: geometric mean of 1 and 0.5"},
        {1080, 960, 0.0f, 1.0f, "match width"},
        {1080, 960, 1.0f, 0.5f, "match height"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UiLayout::CanvasScale({1080, 1920}, c.match, c.width, c.height), c.scale, 1e-4f)
            << c.what;
    }
}

// The size is the anchor span times the parent plus sizeDelta. The pivot lies at its share of the
// anchor span plus the position, and the corner is that point minus pivot times size. For the
// top-right case x is 1000 - 10 - 200 = 790 and y is 500 - 20 - 100 = 380.
TEST(UiLayoutTest, ChildRectFollowsAnchorsPivotAndPosition) {
    const glm::vec2 parent{1000, 500};
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;
        const char* what;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 200, 200, 100}, "centred point"},
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 100},
         {200, 100},
         {400, 300, 200, 100},
         "y up moves up"},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}, "bottom-left corner"},
        {{1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 100},
         {790, 380, 200, 100},
         "top-right corner, pivot there"},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 960, 480}, "stretch with margins"},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 380, 1000, 120}, "top bar stretched across"},
        {{0.25f, 0}, {0.75f, 1}, {0, 0}, {5, 0}, {0, 0}, {255, 0, 500, 500}, "stretch, pivot at the corner"},
    };
    for (const Case& c : cases) {
        ExpectRect(UiLayout::ChildRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta),
                   c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
    }
}

TEST(UiLayoutTest, ScaleAndRotationApplyAboutThePivot) {
    const UiRect rect{100, 100, 200, 100};
    // Scale 2 about the bottom-left pivot keeps that corner and doubles the far one.
    glm::mat3 m = UiLayout::LocalToParent(rect, {0, 0}, {2, 2}, 0);
    ExpectRect(UiLayout::Bounds(m, rect.Size()), 100, 100, 400, 200, "scale about the corner");
    // About the centre the rect grows around it.
    m = UiLayout::LocalToParent(rect, {0.5f, 0.5f}, {2, 0.5f}, 0);
    ExpectRect(UiLayout::Bounds(m, rect.Size()), 0, 125, 400, 50, "scale about the centre");
    // A quarter turn about the centre swaps the extents; counter-clockwise
    // takes the local +x axis to +y.
    m = UiLayout::LocalToParent(rect, {0.5f, 0.5f}, {1, 1}, 90);
    ExpectRect(UiLayout::Bounds(m, rect.Size()), 150, 50, 100, 200, "quarter turn");
    // Turning either way gives the same bounds, so the direction needs its own check: a step of
    // 100 along local x must come out pointing up.
    const glm::vec2 right = UiLayout::Apply(m, {200, 50}) - UiLayout::Apply(m, {100, 50});
    EXPECT_NEAR(right.x, 0, 1e-3f);
    EXPECT_GT(right.y, 0);
}

// A canvas at 540x960 (scale 0.5) with a widget tree under it.
class RectTransformTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the canvas object exists. At scale 0.5
    // the canvas measures 1080x1920 units.
    RectTransformTest() { canvasObject.Add<Canvas>().SetScreenSize(540, 960); }
    // Without a parent the widget goes directly under the canvas.
    RectTransform& AddWidget(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object = world.Create(name, &(parent ? *parent : canvasObject).GetTransform());
        return object.Add<RectTransform>();
    }

    // Must stay above canvasObject, which is created from it; members are initialised in the order
    // they are declared.
    engine::World world;
    SceneObject& canvasObject = world.Create("canvas");
};

// The panel's top edge is at 910 + 100 = 1010 units, or 505 pixels from the bottom, which makes
// 960 - 505 = 455 from the top.
TEST_F(RectTransformTest, ScreenRectIsInPixelsFromTheTopLeft) {
    RectTransform& panel = AddWidget("panel");
    panel.sizeDelta = {200, 100};
    ExpectRect(panel.GetCanvasRect(), 440, 910, 200, 100, "canvas units, centred");
    ExpectScreen(panel.GetScreenRect(), 220, 455, 100, 50, "pixels, centred");

    // 100 units are 50 pixels, and up on screen means a smaller y: 455 becomes 405.
    panel.anchoredPosition = {0, 100};
    ExpectScreen(panel.GetScreenRect(), 220, 405, 100, 50, "moving up in canvas units moves up on screen");

    // With anchors and pivot all in the top-left corner the position is the offset of the widget's
    // own corner: 20 units right and 40 down are 10 and 20 pixels.
    panel.anchorMin = panel.anchorMax = panel.pivot = {0, 1};
    panel.anchoredPosition = {20, -40};
    ExpectScreen(panel.GetScreenRect(), 10, 20, 100, 50, "anchored to the top-left corner");
}

// The parent covers 340 to 740 by 760 to 1160 with its pivot at (540, 960). The child's lower-left
// corner sits on that pivot, so it stays put while the parent shrinks.
TEST_F(RectTransformTest, ChildrenLayOutInsideTheirScaledAndTurnedParent) {
    RectTransform& parent = AddWidget("parent");
    parent.sizeDelta = {400, 400};
    RectTransform& child = AddWidget("child", &parent.Object());
    child.anchorMin = {0.5f, 0.5f};
    child.anchorMax = {1, 1};
    child.sizeDelta = {0, 0};
    ExpectRect(child.GetRect(), 200, 200, 200, 200, "upper-right quarter in parent space");
    ExpectRect(child.GetCanvasRect(), 540, 960, 200, 200, "and in canvas space");

    parent.Object().GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(child.GetRect(), 200, 200, 200, 200, "the parent's scale leaves the child's own rect alone");
    ExpectRect(child.GetCanvasRect(), 540, 960, 100, 100, "but shrinks it towards the parent's pivot");

    // Undoes the scale so that the turn is measured by itself.
    parent.Object().GetTransform().SetLocalScale({1, 1, 1});
    parent.Object().GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(child.GetCanvasRect(), 340, 960, 200, 200, "a quarter turn takes upper right to upper left");
}

// The widget is 100 pixels square, so turned by 45 degrees its tips reach 70.7 pixels from the
// centre. A point 60 above the centre is inside, though it would miss the unturned square, which
// reaches only 50.
TEST_F(RectTransformTest, HitTestFollowsTheTurnedRectExactly) {
    RectTransform& diamond = AddWidget("diamond");
    diamond.sizeDelta = {200, 200};
    diamond.Object().GetTransform().SetLocalEulerAngles({0, 0, 45});
    const ScreenRect bounds = diamond.GetScreenRect();
    const glm::vec2 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 480, 1e-2f);
    EXPECT_TRUE(diamond.ContainsScreenPoint(centre));
    EXPECT_TRUE(diamond.ContainsScreenPoint(centre + glm::vec2(0, -60))) << "towards the top tip";
    // About 65.7 pixels off the centre on both axes; their sum of 131 is far beyond the 70.7 where
    // the slanted edge runs.
    EXPECT_FALSE(diamond.ContainsScreenPoint({bounds.x + 5, bounds.y + 5}))
        << "corner of the bounds, outside";

    // A zero scale flattens the widget to a point, and there is no way back from screen to local
    // coordinates.
    diamond.Object().GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(diamond.ContainsScreenPoint(centre)) << "a widget scaled to nothing is never hit";
}

TEST_F(RectTransformTest, CanvasFollowsTheScreenSize) {
    RectTransform& fullScreen = AddWidget("full");
    fullScreen.StretchToParent();
    Canvas& canvas = *canvasObject.Get<Canvas>();
    struct Case {
        int width, height;
        float canvasWidth, canvasHeight;
    };
    // The canvas size is the screen size divided by the scale: 540x960 at 0.5 gives 1080x1920
    // units, and landscape at scale 1 keeps 1920x1080.
    const Case cases[] = {{1080, 1920, 1080, 1920}, {540, 960, 1080, 1920}, {1920, 1080, 1920, 1080}};
    for (const Case& c : cases) {
        canvas.SetScreenSize(c.width, c.height);
        ExpectRect(fullScreen.GetCanvasRect(), 0, 0, c.canvasWidth, c.canvasHeight, "stretched widget");
        ExpectScreen(fullScreen.GetScreenRect(), 0, 0, static_cast<float>(c.width),
                     static_cast<float>(c.height), "covers the screen");
    }
    // Repeats the last table row so that the button does not depend on the order of the cases.
    // Centred, it starts at (1920 - 300) / 2 = 810 and (1080 - 120) / 2 = 480.
    canvas.SetScreenSize(1920, 1080);
    RectTransform& button = AddWidget("button");
    button.sizeDelta = {300, 120};
    ExpectScreen(button.GetScreenRect(), 810, 480, 300, 120, "landscape keeps scale 1 and centres");
}

// The group has no rect of its own, so the child measures itself against the panel at 340, 860
// with size 400x200. Ten units off each side leave 380x180.
TEST_F(RectTransformTest, ObjectsWithoutRectTransformPassTheirParentRectThrough) {
    RectTransform& panel = AddWidget("panel");
    panel.sizeDelta = {400, 200};
    SceneObject& group = world.Create("plain group", &panel.Object().GetTransform());
    RectTransform& child = AddWidget("child", &group);
    child.StretchToParent(10);
    ExpectRect(child.GetCanvasRect(), 350, 870, 380, 180, "stretches over the panel");
}

} // namespace
