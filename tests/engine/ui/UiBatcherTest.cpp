#include "engine/ui/UiBatcher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Canvas;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::UiDrawList;

// Widgets on a 1080x1920 screen (canvas scale 1), each image's red channel
// carrying an id so the draw order can be read back from the vertices.
class UiBatcherTest : public ::testing::Test {
protected:
    // The tests hold on to the returned reference while creating further objects, so they rely on
    // the world not moving its objects.
    SceneObject& AddCanvas(const char* name, int sortOrder) {
        SceneObject& object = world.Create(name);
        object.Add<Canvas>().sortOrder = sortOrder;
        return object;
    }
    Image& AddImage(SceneObject& parent, int id, glm::vec2 size = {100, 100}) {
        SceneObject& object = world.Create("image", &parent.GetTransform());
        object.Add<RectTransform>().sizeDelta = size;
        Image& image = object.Add<Image>();
        // The id is stored as hundredths of red: 30 becomes 0.3, which DrawOrder() multiplies
        // back.
        image.color = {id / 100.0f, 0, 0, 1};
        return image;
    }
    // Ids of the images in the order their first vertices appear.
    std::vector<int> DrawOrder() {
        UiDrawList list;
        batcher.AddWorld(world, 1080, 1920, list);
        std::vector<int> ids;
        for (const engine::UiVertex& v : list.Vertices()) {
            // Rounded rather than truncated, since a float such as 0.29 times 100 may land just
            // under 29.
            const int id = static_cast<int>(std::lround(v.color.r * 100));
            // An image adds several vertices in a row with one id, so repeats collapse into one
            // entry. An image whose vertices were split around another's would show up twice, and
            // neighbours sharing an id would merge.
            if (ids.empty() || ids.back() != id) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    UiDrawList Draw() {
        UiDrawList list;
        batcher.AddWorld(world, 1080, 1920, list);
        return list;
    }

    engine::World world;
    engine::UiBatcher batcher;
};

TEST_F(UiBatcherTest, DrawsCanvasesBySortOrderAndTreesParentsFirst) {
    SceneObject& top = AddCanvas("top", 5);
    SceneObject& bottom = AddCanvas("bottom", -1);
    Image& parent = AddImage(top, 10);
    AddImage(parent.Object(), 11);
    AddImage(parent.Object(), 12);
    AddImage(top, 20);
    AddImage(bottom, 30);
    // Sort order -1 comes before 5 although that canvas was created later. Inside a canvas the
    // walk is depth first: 10, its children 11 and 12, then the sibling 20.
    EXPECT_EQ(DrawOrder(), (std::vector<int>{30, 10, 11, 12, 20}));

    // Child(1) is the second child, image 12. The three changes switch off an object, a component
    // and a whole canvas, which removes 12, 21 and 30.
    parent.Object().GetTransform().Child(1).Object().SetActive(false);
    AddImage(top, 21).SetEnabled(false);
    bottom.Get<Canvas>()->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{10, 11, 20})) << "inactive, disabled and canvas-less skipped";
}

// The outer image ends at 0.8 * 0.5 = 0.4 and the inner one at 1 * 0.5 * 0.5 = 0.25. The outer
// image's own 0.8 is not handed down; if it were, the inner one would read 0.2.
TEST_F(UiBatcherTest, GroupAlphaMultipliesDownTheSubtree) {
    SceneObject& canvas = AddCanvas("canvas", 0);
    Image& outer = AddImage(canvas, 1);
    outer.color.a = 0.8f;
    outer.Object().Add<engine::CanvasGroup>().alpha = 0.5f;
    Image& inner = AddImage(outer.Object(), 2);
    inner.Object().Add<engine::CanvasGroup>().alpha = 0.5f;

    const UiDrawList list = Draw();
    ASSERT_FALSE(list.Vertices().empty());
    // Parents are drawn first, so the front vertex belongs to the outer image and the back one to
    // the inner.
    EXPECT_FLOAT_EQ(list.Vertices().front().color.a, 0.4f) << "own alpha times its group";
    EXPECT_FLOAT_EQ(list.Vertices().back().color.a, 0.25f) << "nested groups multiply";
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(inner.Object()), 0.25f);

    outer.Object().Get<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(Draw().Vertices().empty()) << "a faded-out subtree draws nothing";
}

TEST_F(UiBatcherTest, RunsSplitWhereTheSpriteOrTheShaderVariantChanges) {
    SceneObject& canvas = AddCanvas("canvas", 0);
    const auto white = engine::Sprite::FromPixels(1, 1, {255, 255, 255, 255});
    const auto red = engine::Sprite::FromPixels(1, 1, {255, 0, 0, 255});
    AddImage(canvas, 1);
    AddImage(canvas, 2);
    AddImage(canvas, 3).sprite = white;
    AddImage(canvas, 4).sprite = white;
    AddImage(canvas, 5).sprite = red;
    // Plain again, like images 1 and 2, but it cannot join their run because the sprites drawn in
    // between must keep their place in the order.
    AddImage(canvas, 6);

    const UiDrawList list = Draw();
    ASSERT_EQ(list.Runs().size(), 4u);
    const auto& runs = list.Runs();
    // One image is two triangles, six vertices, so two images give 12.
    EXPECT_EQ(runs[0].count, 12) << "two plain rects share a run";
    EXPECT_EQ(runs[1].sprite, white);
    EXPECT_EQ(runs[1].count, 12) << "two images of one sprite share a run";
    EXPECT_EQ(runs[2].sprite, red);
    EXPECT_EQ(runs[3].count, 6);
    EXPECT_EQ(UiDrawList::ModeOf(runs[0].variant), UiDrawList::Mode::SOLID);
    EXPECT_EQ(UiDrawList::ShapeOf(runs[0].variant), UiDrawList::ShapeKind::NONE)
        << "a square-cornered rect on whole pixels needs no distance field";
    EXPECT_EQ(UiDrawList::ModeOf(runs[1].variant), UiDrawList::Mode::SPRITE);
    EXPECT_EQ(UiDrawList::ShapeOf(runs[1].variant), UiDrawList::ShapeKind::NONE)
        << "nor does a square-cornered sprite";
    EXPECT_FALSE(UiDrawList::ClippedIn(runs[1].variant));
    for (const UiDrawList::Run& run : runs) {
        // The variant can also be worked out from a single vertex. A run is drawn with one
        // variant, so its vertices must all agree with it.
        for (int v = run.first; v < run.first + run.count; ++v) {
            EXPECT_EQ(UiDrawList::VariantOf(list.Vertices()[v]), run.variant);
        }
    }
}

TEST_F(UiBatcherTest, AGradientOfEvenAlphaIsBlendedFromVertexColours) {
    SceneObject& canvas = AddCanvas("canvas", 0);
    const glm::vec4 top{1, 0.5f, 0, 1}, bottom{0, 0.5f, 1, 1};
    Image& card = AddImage(canvas, 1, {400, 200});
    card.sprite = engine::Sprite::VerticalGradient(top, bottom, 64);
    card.color = {1, 1, 1, 0.5f};
    card.dropShadow = true;
    card.shadowColor = {0, 0, 0, 0.4f};

    const UiDrawList list = Draw();
    for (const UiDrawList::Run& run : list.Runs()) {
        EXPECT_EQ(run.sprite, nullptr) << "nothing is sampled";
        EXPECT_NE(UiDrawList::ModeOf(run.variant), UiDrawList::Mode::SPRITE);
        EXPECT_NE(UiDrawList::ModeOf(run.variant), UiDrawList::Mode::SPRITE_ALPHA);
    }
    // On screen y runs down: the card's top edge is at 860, its bottom at 1060.
    int corners = 0;
    for (const engine::UiVertex& v : list.Vertices()) {
        if (v.color.a == 0.4f) {
            continue; // the shadow
        }
        const float t = (v.position.y - 860.0f) / 200.0f;
        const glm::vec4 expected = glm::mix(top, bottom, t) * glm::vec4(1, 1, 1, 0.5f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v.color[i], expected[i], 1e-5f) << "at y " << v.position.y;
        }
        ++corners;
    }
    EXPECT_GT(corners, 0);

    card.sprite = engine::Sprite::VerticalGradient(top, {0, 0.5f, 1, 0.5f}, 64);
    EXPECT_EQ(Draw().Runs().back().sprite, card.sprite) << "uneven alpha: sampled as drawn before";
}

// The bar spans x 340 to 740. A fill of 0.25 leaves 340 to 440, while the half width stays 200 and
// the radius becomes min(80, 100 / 2) = 50.
TEST_F(UiBatcherTest, FillAndShapeReachTheVertices) {
    SceneObject& canvas = AddCanvas("canvas", 0);
    Image& bar = AddImage(canvas, 1, {400, 100});
    bar.fillAmount = 0.25f;
    bar.shape = Image::Shape::ROUNDED_RECT;
    bar.cornerRadius = 80; // more than half the height: clamped

    const UiDrawList list = Draw();
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::UiVertex& v : list.Vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        EXPECT_FLOAT_EQ(v.halfSize.x, 200) << "the shape is the whole bar, only the fill is cut";
        EXPECT_FLOAT_EQ(v.params.x, 50) << "corner radius clamped to half the height";
    }
    EXPECT_FLOAT_EQ(minX, 340);
    EXPECT_FLOAT_EQ(maxX, 440) << "a quarter of the 400 wide bar";
}

// How many of the triangles whose vertices carry `color` cover the screen point.
int TrianglesOver(const UiDrawList& list, const glm::vec4& color, glm::vec2 point) {
    const std::vector<engine::UiVertex>& v = list.Vertices();
    int count = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (v[i].color != color) {
            continue;
        }
        auto side = [&](glm::vec2 a, glm::vec2 b) {
            return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        };
        const float d0 = side(v[i].position, v[i + 1].position);
        const float d1 = side(v[i + 1].position, v[i + 2].position);
        const float d2 = side(v[i + 2].position, v[i].position);
        count += (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
    }
    return count;
}

TEST_F(UiBatcherTest, AnOpaqueCardLeavesOutTheShadowItPaintsOver) {
    SceneObject& canvas = AddCanvas("canvas", 0);
    Image& card = AddImage(canvas, 1, {400, 300}); // 340..740 by 810..1110 on screen
    card.shape = Image::Shape::ROUNDED_RECT;
    card.cornerRadius = 40;
    card.dropShadow = true;
    card.shadowOffset = {0, -12}; // 12 pixels down the screen
    const glm::vec4 shadow = card.shadowColor;

    struct Case {
        float alpha;
        glm::vec2 point;
        int shadows;
        const char* where;
    };
    const Case cases[] = {
        {1.0f, {540, 960}, 0, "the middle, under the opaque card"},
        {1.0f, {540, 1115}, 1, "below the bottom edge"},
        {1.0f, {345, 815}, 1, "in a rounded corner, which lets the shadow show"},
        {1.0f, {350, 960}, 1, "inside the left edge, nearer than the corner radius"},
        {0.9f, {540, 960}, 1, "the middle, under a translucent card"},
    };
    for (const Case& c : cases) {
        card.color.a = c.alpha;
        EXPECT_EQ(TrianglesOver(Draw(), shadow, c.point), c.shadows) << c.where;
    }
}

TEST_F(UiBatcherTest, TextGlyphsLandInsideTheirRect) {
    if (!engine::Font::Default()) {
        GTEST_SKIP() << "no interface font";
    }
    SceneObject& canvas = AddCanvas("canvas", 0);
    SceneObject& label = world.Create("label", &canvas.GetTransform());
    RectTransform& rect = label.Add<RectTransform>();
    rect.sizeDelta = {600, 200};
    rect.anchoredPosition = {0, 300};
    engine::Text& text = label.Add<engine::Text>();
    text.text = "LEVEL 12";
    text.fontSize = 80;
    text.outlineWidth = 6;
    text.shadowColor = {0, 0, 0, 0.5f};

    const UiDrawList list = Draw();
    // The space in "LEVEL 12" yields no quad: 7 glyphs * 6 vertices * 3 layers = 126.
    ASSERT_EQ(list.Vertices().size(), 7u * 6 * 3) << "seven glyphs, each as shadow, outline and fill";
    // The rect covers x 240 to 840 and y 560 to 760, and the outline and shadow quads have to fit
    // in it as well.
    const engine::ScreenRect r = rect.GetScreenRect();
    for (const engine::UiVertex& v : list.Vertices()) {
        EXPECT_GE(v.position.x, r.x);
        EXPECT_LE(v.position.x, r.x + r.width);
        EXPECT_GE(v.position.y, r.y);
        EXPECT_LE(v.position.y, r.y + r.height);
        EXPECT_EQ(v.position.x, std::round(v.position.x)) << "unturned text sits on whole pixels";
    }
}

TEST_F(UiBatcherTest, MaskClipsDescendantsOnly) {
    SceneObject& canvas = AddCanvas("canvas", 0);
    Image& viewport = AddImage(canvas, 1, {200, 200});
    viewport.Object().Add<engine::RectMask>();
    AddImage(viewport.Object(), 2, {1000, 50});
    const UiDrawList list = Draw();
    ASSERT_FALSE(list.Vertices().empty());
    // Front is the viewport's own image, which its mask leaves alone; back is the child.
    EXPECT_EQ(list.Vertices().front().clip, UiDrawList::NO_CLIP);
    // The clip holds left, top, right and bottom in pixels: 540 and 960, minus and plus 100.
    EXPECT_EQ(list.Vertices().back().clip, glm::vec4(440, 860, 640, 1060));
    EXPECT_TRUE(UiDrawList::ClippedIn(UiDrawList::VariantOf(list.Vertices().back())))
        << "masked widgets are drawn by a program that clips";
}

} // namespace
