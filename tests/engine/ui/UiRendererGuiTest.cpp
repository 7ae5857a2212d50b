#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/OffscreenGl.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::ScreenRect;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960; // canvas scale 0.5

class UiRendererGuiTest : public ::testing::Test {
protected:
    // Runs once before the first test, so the tests share a single context instead of each opening
    // its own.
    static void SetUpTestSuite() {
        gl = std::make_unique<testing_support::OffscreenGl>(WIDTH, HEIGHT, "ui test");
    }
    static void TearDownTestSuite() { gl.reset(); }

    void SetUp() override {
        // A failed assertion here makes gtest skip the test body, so no test draws without a
        // context.
        ASSERT_TRUE(gl->Ready());
        canvas.Add<engine::Canvas>().SetScreenSize(WIDTH, HEIGHT);
        // Created only once the context is known to be ready, hence a pointer instead of a plain
        // member.
        renderer = std::make_unique<engine::UiRenderer>();
    }
    void TearDown() override { renderer.reset(); } // while the context is still current

    SceneObject& Widget(glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = world.Create("widget", &(parent ? *parent : canvas).GetTransform());
        object.Add<RectTransform>().sizeDelta = size;
        return object;
    }
    Image& AddImage(glm::vec2 size, glm::vec4 color, SceneObject* parent = nullptr) {
        Image& image = Widget(size, parent).Add<Image>();
        image.color = color;
        return image;
    }

    // Clears to `background`, draws the canvases and reads the picture back.
    void Render(glm::vec4 background = {0, 0, 0, 1}) {
        // Done before each draw so that the clear and the UI both land in the offscreen target.
        gl->Bind();
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Render(world, WIDTH, HEIGHT);
        ReadBack();
    }
    // Overwrites pixels, so a test that compares two pictures has to copy the first.
    void ReadBack() {
        gl->ReadPixels(pixels);
        // GL keeps an error until it is asked for, so this also catches errors from the drawing
        // before it. A failed assertion leaves only this function and the test carries on.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Screen pixel, origin top left.
    glm::ivec4 At(int x, int y) const {
        // Rows are stored from the bottom up, so the top row is the last: At(0, 0) reads from byte
        // 959 * 540 * 4. Here x must lie in 0 to WIDTH - 1 and y in 0 to HEIGHT - 1.
        const uint8_t* p = &pixels[((HEIGHT - 1 - y) * WIDTH + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The right and bottom ends are excluded, so a rect from 170 to 370 visits exactly 200
    // columns. Fractions are cut off, and the rect must lie on the screen because At() indexes the
    // buffer directly.
    template <class Predicate> int Count(const ScreenRect& r, Predicate&& predicate) const {
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                count += predicate(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // Static, as the suite's set-up runs without a test object. GL state set by one test stays in
    // the context for the next.
    static inline std::unique_ptr<testing_support::OffscreenGl> gl;

    // Declared before canvas, which is created from it.
    engine::World world;
    SceneObject& canvas = world.Create("canvas");
    std::unique_ptr<engine::UiRenderer> renderer;
    std::vector<uint8_t> pixels;
};

// Compares red, green and blue but not alpha. The tolerance allows for rounding, since half
// intensity may be stored as 127 or 128.
void ExpectColour(glm::ivec4 actual, glm::ivec3 expected, const char* what, int tolerance = 2) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
    }
}

// The largest difference in one colour channel between two RGBA pictures of a size.
int MostLevelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(a[i + c] - b[i + c]));
        }
    }
    return most;
}

// The three images sit 250 pixels apart so that none touches another's samples.
TEST_F(UiRendererGuiTest, ImageColourFillsItsRectAndShapesCutTheCorners) {
    Image& plain = AddImage({400, 200}, {1, 0.5f, 0, 1});
    plain.Get<RectTransform>()->anchoredPosition = {0, 500};
    Image& rounded = AddImage({400, 200}, {0, 1, 0, 1});
    rounded.shape = Image::Shape::ROUNDED_RECT;
    rounded.cornerRadius = 60;
    Image& circle = AddImage({300, 300}, {0, 0, 1, 1});
    circle.shape = Image::Shape::CIRCLE;
    circle.Get<RectTransform>()->anchoredPosition = {0, -500};
    Render();

    const ScreenRect p = plain.Get<RectTransform>()->GetScreenRect();
    ASSERT_NEAR(p.width, 200, 1e-3f);
    // An exact count: the rect lies on whole pixels, so even the border pixels must carry the full
    // colour, with no soft edge.
    EXPECT_EQ(Count(p, [](glm::ivec4 c) { return c.r > 250 && std::abs(c.g - 128) <= 2 && c.b < 3; }),
              200 * 100)
        << "every pixel of the rect in the image colour";
    ExpectColour(At(static_cast<int>(p.x) - 1, static_cast<int>(p.y) + 50), {0, 0, 0}, "left of the rect");
    // x + width is the first column past the rect, so a rect drawn one pixel too wide fails here.
    ExpectColour(At(static_cast<int>(p.x + p.width), static_cast<int>(p.y) + 50), {0, 0, 0},
                 "right of the rect");

    const ScreenRect r = rounded.Get<RectTransform>()->GetScreenRect();
    ExpectColour(At(static_cast<int>(r.x) + 100, static_cast<int>(r.y) + 50), {0, 255, 0}, "rounded centre");
    // The radius of 60 units is 30 pixels. This pixel is about 39 from the centre of the corner's
    // arc, clearly outside it.
    ExpectColour(At(static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2), {0, 0, 0},
                 "rounded corner is cut");
    ExpectColour(At(static_cast<int>(r.x), static_cast<int>(r.y) + 50), {0, 255, 0}, "rounded edge middle");

    const ScreenRect c = circle.Get<RectTransform>()->GetScreenRect();
    const int cx = static_cast<int>(c.x + c.width / 2);
    const int cy = static_cast<int>(c.y + c.height / 2);
    ExpectColour(At(cx, cy), {0, 0, 255}, "circle centre");
    ExpectColour(At(cx, static_cast<int>(c.y) + 1), {0, 0, 255}, "circle top");
    // With a radius of 75 pixels this sample is about 77 from the centre, just outside the rim,
    // and 20 in from both sides of the bounding box.
    ExpectColour(At(static_cast<int>(c.x) + 20, static_cast<int>(c.y) + 20), {0, 0, 0}, "circle corner");
    // Counting only pixels more than half blue cuts the soft rim at its middle, which keeps the
    // count close to the area of 17671.
    const int covered = Count(c, [](glm::ivec4 px) { return px.b > 128; });
    EXPECT_NEAR(covered, 3.14159f * 75 * 75, 150) << "a circle's area, with an anti-aliased edge";
}

// The bar and the dial lie apart on screen, so neither adds to the other's counts.
TEST_F(UiRendererGuiTest, FillAmountShowsThatPartOfTheImage) {
    Image& bar = AddImage({400, 200}, {1, 1, 1, 1});
    bar.Get<RectTransform>()->anchoredPosition = {0, 400};
    bar.fillAmount = 0.5f;
    Image& dial = AddImage({400, 400}, {1, 1, 1, 1});
    dial.Get<RectTransform>()->anchoredPosition = {0, -300};
    dial.fillMethod = engine::FillMethod::RADIAL_360;
    dial.fillOrigin = engine::FillOrigin::TOP;
    dial.fillAmount = 0.25f;
    Render();

    auto lit = [](glm::ivec4 c) { return c.r > 128; };
    const ScreenRect b = bar.Get<RectTransform>()->GetScreenRect();
    EXPECT_EQ(Count(b, lit), 100 * 100) << "half of the 200x100 pixel bar";
    // The same number as for the whole bar, which proves that the right half is empty.
    EXPECT_EQ(Count({b.x, b.y, b.width / 2, b.height}, lit), 100 * 100) << "the left half, from the origin";

    const ScreenRect d = dial.Get<RectTransform>()->GetScreenRect();
    // The dial is 200 pixels wide, so one quadrant is 100x100. The exact count works because the
    // cuts of a quarter fill run along pixel borders.
    const float h = d.width / 2;
    EXPECT_EQ(Count({d.x + h, d.y, h, h}, lit), 100 * 100)
        << "clockwise from the top: the upper right quadrant";
    EXPECT_EQ(Count(d, lit), 100 * 100) << "and nothing else";
}

// White is a child of red, while the other white image stands apart over black. One
// half-transparent colour is thus blended onto two backgrounds.
TEST_F(UiRendererGuiTest, GroupAlphaScalesTheBlend) {
    Image& red = AddImage({400, 400}, {1, 0, 0, 1});
    Image& white = AddImage({200, 200}, {1, 1, 1, 1}, &red.Object());
    Image& outside = AddImage({200, 200}, {1, 1, 1, 1});
    outside.Get<RectTransform>()->anchoredPosition = {0, 600};
    white.Object().Add<engine::CanvasGroup>().alpha = 0.5f;
    outside.Object().Add<engine::CanvasGroup>().alpha = 0.5f;
    Render();

    const ScreenRect w = white.Get<RectTransform>()->GetScreenRect();
    ExpectColour(At(static_cast<int>(w.x + 50), static_cast<int>(w.y + 50)), {255, 128, 128},
                 "half white over red");
    const ScreenRect o = outside.Get<RectTransform>()->GetScreenRect();
    ExpectColour(At(static_cast<int>(o.x + 50), static_cast<int>(o.y + 50)), {128, 128, 128},
                 "half white over black");

    // Group alpha goes into each widget separately; the subtree is not flattened first. Red at 0.5
    // over black gives 128, then white at 0.25 gives 0.25 * 255 + 0.75 * 128 = 160 in red and 64
    // in the others. Fading the flattened picture would give 128, 64, 64.
    red.Object().Add<engine::CanvasGroup>().alpha = 0.5f;
    Render();
    // The earlier rect is still right here, since a group's alpha does not move anything.
    ExpectColour(At(static_cast<int>(w.x + 50), static_cast<int>(w.y + 50)), {160, 64, 64},
                 "the parent's group halves the child again (white at 0.25 over red at 0.5)");
}

// Black text and outlined white text on a white background: everything dark on screen must come
// from the glyphs or the outline. The two rects are 250 pixels apart from centre to centre and do
// not overlap, which the subtraction below depends on.
TEST_F(UiRendererGuiTest, TextDrawsInsideItsRect) {
    ASSERT_NE(engine::Font::Default(), nullptr) << "install fonts-dejavu-core";
    SceneObject& label = Widget({800, 240});
    engine::Text& text = label.Add<engine::Text>();
    text.text = "FRUTTY";
    text.fontSize = 120;
    text.color = {0, 0, 0, 1};
    SceneObject& outlined = Widget({800, 240});
    outlined.Get<RectTransform>()->anchoredPosition = {0, -500};
    engine::Text& bold = outlined.Add<engine::Text>();
    bold.text = "DUEL";
    bold.fontSize = 120;
    bold.color = {1, 1, 1, 1};
    bold.outlineWidth = 8;
    bold.outlineColor = {0, 0, 0, 1};
    Render({1, 1, 1, 1});

    auto dark = [](glm::ivec4 c) { return c.r < 100; };
    const ScreenRect r = label.Get<RectTransform>()->GetScreenRect();
    const int inside = Count(r, dark);
    EXPECT_GT(inside, 1500) << "six bold capitals at 60 px";
    // Dark pixels on the whole screen minus those of the outlined label must equal the first
    // label's count, so a single stray pixel fails.
    EXPECT_EQ(Count({0, 0, WIDTH, HEIGHT}, dark) -
                  Count(outlined.Get<RectTransform>()->GetScreenRect(), dark),
              inside)
        << "no ink outside the two rects";
    // Neither black nor white means a partly covered pixel. The range overlaps the dark one
    // between 20 and 100, so some pixels are counted in both.
    const int edge = Count(r, [](glm::ivec4 c) { return c.r > 20 && c.r < 235; });
    EXPECT_GT(edge, 100) << "anti-aliased edges";
    EXPECT_LT(edge, inside) << "crisp: more solid ink than blurred edge";

    const ScreenRect o = outlined.Get<RectTransform>()->GetScreenRect();
    // The fill and the background are both white, so only the outline can be dark here.
    EXPECT_GT(Count(o, dark), 1000) << "white text shows on white through its dark outline";
}

TEST_F(UiRendererGuiTest, SpritesKeepTheirOrientationAndTransparency) {
    // Top row red, green; bottom row blue, transparent.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    Image& image = AddImage({400, 400}, {1, 1, 1, 1});
    // The first row of the data is the top of the picture. Stretched over 200x200 pixels, each
    // texel covers a 100 pixel square.
    image.sprite = engine::Sprite::FromPixels(2, 2, rgba);
    ASSERT_NE(image.sprite, nullptr);
    // Yellow is not among the texel colours. The transparent texel is white underneath, so if its
    // alpha were ignored the corner would come out white.
    Render({1, 1, 0, 1});

    const ScreenRect r = image.Get<RectTransform>()->GetScreenRect();
    // Five pixels in from each corner keeps the samples far from the middle, where neighbouring
    // texels meet.
    const int x0 = static_cast<int>(r.x) + 5, x1 = static_cast<int>(r.x + r.width) - 5;
    const int y0 = static_cast<int>(r.y) + 5, y1 = static_cast<int>(r.y + r.height) - 5;
    ExpectColour(At(x0, y0), {255, 0, 0}, "top left", 6);
    ExpectColour(At(x1, y0), {0, 255, 0}, "top right", 6);
    ExpectColour(At(x0, y1), {0, 0, 255}, "bottom left", 6);
    ExpectColour(At(x1, y1), {255, 255, 0}, "transparent texel shows the background", 6);
}

// Square-cornered images on whole pixels skip the per-pixel box distance; a
// vanishing corner radius forces that distance back on. Both must paint the
// same picture, in the shortcut's cases and in the ones it has to leave alone.
TEST_F(UiRendererGuiTest, SquareImagesDrawTheSameWithOrWithoutTheBoxDistance) {
    // Opaque to the edge, so a changed edge coverage shows; hard colour steps
    // and one translucent row, so texture and alpha mistakes show too.
    constexpr int SIDE = 16;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Texel (5, 3), for example, becomes red 80, green 48, blue 40 and alpha 100.
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16),
                                     static_cast<uint8_t>((x + y) % 2 ? 255 : 40),
                                     static_cast<uint8_t>(y == 3 ? 100 : 255)});
        }
    }
    const std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromPixels(SIDE, SIDE, std::move(rgba));
    ASSERT_NE(sprite, nullptr);

    struct Case {
        const char* name;
        bool sprite;
        glm::vec4 color;
        glm::vec2 position; // canvas units, two per screen pixel
        float scale;
        float turn; // degrees
        bool masked;
        bool shortcut; // whether the box distance can be skipped
    };
    // A position counts as whole when it is a multiple of two units: (40, -20) is 20 and -10
    // pixels, while an x of 1 is half a pixel. Scale 1.37 turns the 160 pixel height into 219.2,
    // which leaves the edges between pixels.
    const Case cases[] = {
        {"sprite on whole pixels", true, {1, 1, 1, 1}, {0, 0}, 1.0f, 0.0f, false, true},
        {"tinted, faded sprite", true, {1, 0.6f, 0.3f, 0.7f}, {40, -20}, 1.0f, 0.0f, false, true},
        {"solid colour on whole pixels", false, {0.2f, 0.8f, 0.4f, 0.9f}, {0, 0}, 1.0f, 0.0f, false, true},
        {"sprite clipped by a mask", true, {1, 1, 1, 1}, {150, 90}, 1.0f, 0.0f, true, true},
        {"sprite scaled off the pixel grid", true, {1, 1, 1, 1}, {0, 0}, 1.37f, 0.0f, false, false},
        {"sprite half a pixel over", true, {1, 1, 1, 1}, {1, 0.6f}, 1.0f, 0.0f, false, false},
        {"solid colour scaled", false, {0.9f, 0.3f, 0.1f, 1}, {0, 0}, 0.83f, 0.0f, false, false},
        {"sprite turned", true, {1, 1, 1, 1}, {0, 0}, 1.0f, 20.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, so that the images of earlier cases are not drawn
        // along.
        engine::World scene;
        SceneObject& root = scene.Create("canvas");
        root.Add<engine::Canvas>().SetScreenSize(WIDTH, HEIGHT);
        SceneObject* parent = &root;
        if (c.masked) {
            // Its edges fall inside the image, mid-pixel.
            parent = &scene.Create("mask", &root.GetTransform());
            // 150.5 by 126.5 pixels, so the left edge falls at 270 - 75.25 = 194.75.
            parent->Add<RectTransform>().sizeDelta = {301, 253};
            parent->Add<engine::RectMask>();
        }
        SceneObject& object = scene.Create("image", &parent->GetTransform());
        RectTransform& rect = object.Add<RectTransform>();
        rect.sizeDelta = {400, 320};
        rect.anchoredPosition = c.position;
        object.GetTransform().SetLocalScale(glm::vec3(c.scale));
        object.GetTransform().SetLocalEulerAngles({0, 0, c.turn});
        Image& image = object.Add<Image>();
        image.color = c.color;
        image.sprite = c.sprite ? sprite : nullptr;

        engine::UiDrawList list;
        // Batches once by itself just to see which variant was chosen. The limits are the smallest
        // and largest 64-bit values, so no canvas is left out because of its order.
        renderer->Batcher().AddWorld(scene, WIDTH, HEIGHT, list, INT64_MIN, INT64_MAX);
        ASSERT_EQ(list.Runs().size(), 1u);
        // Without this check the comparison below would prove nothing: if both draws took the
        // general path they would match anyway.
        EXPECT_EQ(engine::UiDrawList::ShapeOf(list.Runs()[0].variant) == engine::UiDrawList::ShapeKind::NONE,
                  c.shortcut);

        gl->Bind();
        glClearColor(0.5f, 0.1f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Render(scene, WIDTH, HEIGHT);
        ReadBack();
        // A copy, because the second read-back writes into the same buffer.
        const std::vector<uint8_t> fast = pixels;

        image.shape = Image::Shape::ROUNDED_RECT;
        // In pixels this is 0.0005, far too small to see, so only the way the image is drawn
        // changes.
        image.cornerRadius = 1e-3f;
        gl->Bind();
        // The clear colour stays set in GL, so both pictures start from the same background.
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Render(scene, WIDTH, HEIGHT);
        ReadBack();

        // One level of rounding either way: the distance is interpolated, so
        // a coverage of 1 may come out a hair below it. A lost edge blend
        // shows as tens of levels.
        int differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The bytes widen to int before the subtraction, so 40 - 42 is -2 and does not wrap
            // round. Alpha is compared as well, as every byte of the picture is visited.
            differing += std::abs(pixels[i] - fast[i]) > 1 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "channels that differ from the general path";
    }
}

TEST_F(UiRendererGuiTest, AFullScreenOpaqueImageCoversTheScreenAndDrawsAsItWouldHave) {
    std::vector<uint8_t> gradient;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            gradient.insert(gradient.end(), {static_cast<uint8_t>(60 * y), 40, 200, 255});
        }
    }
    Image& cover = AddImage({WIDTH * 2, HEIGHT * 2}, {1, 1, 1, 1});
    cover.sprite = engine::Sprite::FromPixels(4, 4, gradient);
    AddImage({100, 100}, {1, 0, 0, 1});
    Render();
    const std::vector<uint8_t> plain = pixels;
    for (const float alpha : {1.0f, 0.9f}) {
        SCOPED_TRACE(alpha);
        cover.color.a = alpha;
        gl->Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(renderer->TintUnder(world, WIDTH, HEIGHT, INT64_MAX).Hides(), alpha == 1.0f);
        renderer->Render(world, WIDTH, HEIGHT);
        ReadBack();
        if (alpha == 1.0f) {
            EXPECT_EQ(pixels, plain) << "the slice laid out ahead is the one drawn";
        }
        ExpectColour(At(WIDTH / 2, HEIGHT / 2), {255, 0, 0}, "the image over the cover");
    }
    EXPECT_EQ(renderer->TintUnder(world, WIDTH, HEIGHT, -1), engine::ScreenTint{})
        << "no canvas at or below order -1";
}

TEST_F(UiRendererGuiTest, AFullScreenDimmerLeftToThePictureUnderItDrawsAsItWouldHave) {
    // Under the dimmer: a sprite, a translucent shape and the background; over it, a bright square.
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16; ++i) {
        texels.insert(texels.end(),
                      {static_cast<uint8_t>(16 * i), 200, 40, static_cast<uint8_t>(255 - 8 * i)});
    }
    Image& sprite = AddImage({300, 300}, {1, 1, 1, 1});
    sprite.sprite = engine::Sprite::FromPixels(4, 4, texels);
    sprite.Get<RectTransform>()->anchoredPosition = {0, 400};
    Image& disc = AddImage({400, 400}, {0.2f, 0.4f, 1, 0.6f});
    disc.shape = Image::Shape::CIRCLE;
    const glm::vec4 dim{0.09f, 0.04f, 0.20f, 0.82f};
    AddImage({WIDTH * 2, HEIGHT * 2}, dim);
    Image& over = AddImage({200, 200}, {1, 1, 0.5f, 1});
    over.Get<RectTransform>()->anchoredPosition = {0, -500};
    const glm::vec4 background{0.3f, 0.8f, 0.5f, 1};
    Render(background);
    const std::vector<uint8_t> blended = pixels;

    gl->Bind();
    const engine::ScreenTint tint = renderer->TintUnder(world, WIDTH, HEIGHT, INT64_MAX);
    EXPECT_EQ(tint, engine::ScreenTint::Of(dim));
    // What the 3D under the interface would do: draw its picture tinted.
    const glm::vec3 under = tint.Apply(glm::vec3(background));
    glClearColor(under.r, under.g, under.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Render(world, WIDTH, HEIGHT);
    ReadBack();
    EXPECT_LE(MostLevelsApart(pixels, blended), 2)
        << "channel levels apart from the blended dimmer, rounding aside";
    ExpectColour(At(WIDTH / 2, HEIGHT / 2 + 250), {255, 255, 128}, "the square over the dimmer", 1);
}

TEST_F(UiRendererGuiTest, AGradientBlendedFromVertexColoursLooksAsTheSampledOne) {
    const glm::vec4 top{0.98f, 0.86f, 0.55f, 1}, bottom{0.55f, 0.20f, 0.75f, 1};
    const auto blended = engine::Sprite::VerticalGradient(top, bottom, 64);
    ASSERT_TRUE(blended->Blend());
    const auto sampled = engine::Sprite::FromPixels(blended->Width(), blended->Height(), blended->Pixels());
    Image& card = AddImage({800, 1400}, {1, 1, 1, 1});
    card.shape = Image::Shape::ROUNDED_RECT;
    card.cornerRadius = 60;
    card.dropShadow = true;
    card.shadowColor = {0, 0, 0, 0.5f};
    card.shadowSoftness = 20;
    card.sprite = sampled;
    Render({0.2f, 0.3f, 0.4f, 1});
    const std::vector<uint8_t> reference = pixels;
    card.sprite = blended;
    Render({0.2f, 0.3f, 0.4f, 1});
    EXPECT_LE(MostLevelsApart(pixels, reference), 2) << "channel levels apart from the sampled gradient";
    ExpectColour(At(WIDTH / 2, HEIGHT / 2), glm::ivec3(glm::mix(top, bottom, 0.5f) * 255.0f), "the middle",
                 2);
}

// Works directly in screen pixels, without a canvas or a world. The calls are recorded between
// Begin() and RenderGui(), and the label comes after the dark rect so that it is painted over it.
TEST_F(UiRendererGuiTest, GuiPassDrawsRectsAndLabelsInPixels) {
    engine::Gui gui;
    gui.Begin(WIDTH, HEIGHT);
    gui.DrawRect({0, 0, WIDTH, HEIGHT}, {0, 0, 0, 0.5f});
    gui.Label({10, 10, WIDTH, 40}, "16.7 ms (60 fps)", 40, {1, 1, 1, 1});
    gl->Bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->RenderGui(gui, WIDTH, HEIGHT);
    ReadBack();

    ExpectColour(At(WIDTH / 2, HEIGHT / 2), {128, 128, 128}, "half black over white");
    // The dimmed background is at 128, below this limit, so only label pixels count as bright.
    auto bright = [](glm::ivec4 c) { return c.r > 200; };
    EXPECT_GT(Count({10, 10, 300, 40}, bright), 300) << "the label's white ink at the top left";
    // The label's rect ends at y = 50, and the search starts ten pixels below it.
    EXPECT_EQ(Count({0, 60, WIDTH, HEIGHT - 60}, bright), 0) << "and nowhere below it";
}

} // namespace

// Draws a picture first, warms up, and then checks three things: the GL settings are as the test
// left them, the picture is untouched, and drawing it again gives the same pixels. The image is
// translucent, so a change in blending would show.
TEST_F(UiRendererGuiTest, WarmingUpDrawsNothingAndLeavesTheStateAsItWas) {
    ASSERT_NE(engine::Font::Default(), nullptr) << "install fonts-dejavu-core";
    AddImage({400, 300}, {0.2f, 0.6f, 0.9f, 0.8f});
    engine::Text& text = Widget({800, 240}).Add<engine::Text>();
    text.text = "DUEL";
    text.fontSize = 120;
    text.color = {1, 1, 0, 1};
    Render();
    const std::vector<uint8_t> before = pixels;

    // The return value says whether work is left. With no budget nothing is done, so it is true.
    EXPECT_TRUE(renderer->WarmUp(0.0)) << "no step fits, all are left";
    // These settings are chosen by the test, so the checks below show that the warm-up puts back
    // what it found and not some fixed set of values.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    EXPECT_FALSE(renderer->WarmUp(1e9)) << "every step fits";
    // Calling it again when nothing is left is allowed and still returns false.
    EXPECT_FALSE(renderer->WarmUp(1e9));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint dstAlpha = 0;
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    EXPECT_EQ(dstAlpha, GL_ZERO);
    // There is no clear or draw before this read, so the target must still hold the first picture.
    // It also checks that the warm-up raised no GL error.
    ReadBack();
    EXPECT_EQ(pixels, before) << "the warm-up draws cover no pixel";

    // Only the depth test is put back. Blending is still off, so the translucent image can match
    // only if drawing turns it on again itself.
    glDisable(GL_DEPTH_TEST);
    Render();
    EXPECT_EQ(pixels, before) << "the warmed programs draw as the lazily built ones";
}
