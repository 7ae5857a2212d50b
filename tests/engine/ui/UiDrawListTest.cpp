#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::UiDrawList;
using engine::UiVertex;

// A square from lo to hi with uv and local running 0..1 and 0..size across it.
void AddSquare(UiDrawList& list, glm::vec2 lo, glm::vec2 hi, glm::vec4 color = {1, 1, 1, 1},
               UiDrawList::Mode mode = UiDrawList::Mode::SOLID,
               UiDrawList::ShapeKind shape = UiDrawList::ShapeKind::BOX, glm::vec4 clip = UiDrawList::NO_CLIP,
               const std::shared_ptr<const engine::Sprite>& sprite = nullptr) {
    // The corners go round the outline, not row by row, so that neighbours in the array share an
    // edge.
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    UiVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // Needs hi to differ from lo on both axes, as the division would otherwise be by zero.
        const glm::vec2 unit = (corners[i] - lo) / (hi - lo);
        quad[i] = {};
        quad[i].position = corners[i];
        quad[i].uv = unit;
        quad[i].local = unit * (hi - lo);
        quad[i].color = color;
        // Mode and shape travel as floats in the last two slots; the first is the corner radius,
        // zero here.
        quad[i].params = {0.0f, 1.0f, static_cast<float>(mode), static_cast<float>(shape)};
        quad[i].clip = clip;
    }
    // The texture kind follows from the sprite alone, whatever the mode, so SPRITE and
    // SPRITE_ALPHA quads are added alike.
    list.AddQuad(quad, sprite ? UiDrawList::TextureKind::SPRITE : UiDrawList::TextureKind::NONE, sprite);
}

// A 2x2 sprite, opaque but for the alpha of its last texel.
std::shared_ptr<const engine::Sprite> Sprite2x2(uint8_t lastAlpha) {
    std::vector<uint8_t> rgba(16, 255);
    // Four texels of four bytes each, so byte 15 is the alpha of the last one.
    rgba[15] = lastAlpha;
    return engine::Sprite::FromPixels(2, 2, std::move(rgba));
}

TEST(UiDrawListTest, PolygonsAreCutToTheScreenKeepingTheirAttributesAlongTheEdges) {
    struct Case {
        const char* name;
        glm::vec2 lo, hi;
        // A lower bound, because cutting can add corners and with them triangles. Zero means that
        // nothing may be stored.
        int triangles;
    };
    const Case cases[] = {
        {"inside: stored as given", {10, 10}, {60, 40}, 2},
        {"a hair over the edge: within the margin, as given", {-0.5f, 0}, {100.5f, 50}, 2},
        {"a click blocker far larger than the screen", {-1e5f, -1e5f}, {1e5f, 1e5f}, 2},
        {"over one corner: a pentagon", {-20, -20}, {30, 30}, 2},
        {"across one side only", {-50, 10}, {50, 20}, 2},
        {"wholly off screen: nothing", {200, 10}, {300, 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        list.SetScreen(100, 50);
        AddSquare(list, c.lo, c.hi);
        const auto& vertices = list.Vertices();
        ASSERT_EQ(vertices.size() % 3, 0u);
        if (c.triangles == 0) {
            EXPECT_TRUE(vertices.empty());
            continue;
        }
        EXPECT_GE(vertices.size() / 3, static_cast<size_t>(c.triangles));
        double area = 0;
        for (size_t i = 0; i < vertices.size(); i += 3) {
            const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position,
                            d = vertices[i + 2].position;
            // Half the absolute cross product, so the winding does not matter. Gaps make the sum
            // too small and overlaps make it too large.
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        // The square over the corner keeps -1 to 30 on both axes, 31 * 31 = 961. The huge one
        // keeps 102 * 52 = 5304.
        const glm::vec2 inLo = glm::max(c.lo, glm::vec2(-1)), inHi = glm::min(c.hi, glm::vec2(101, 51));
        EXPECT_NEAR(area, (inHi.x - inLo.x) * (inHi.y - inLo.y), 1e-2)
            << "covers the part on screen, no more";
        for (const UiVertex& v : vertices) {
            EXPECT_GE(v.position.x, -1.0f);
            EXPECT_LE(v.position.x, 101.0f);
            EXPECT_GE(v.position.y, -1.0f);
            EXPECT_LE(v.position.y, 51.0f);
            // Works out where the vertex sits in the uncut square. A cut at x = -1 through the
            // square from -20 to 30 must carry uv.x = 19 / 50 = 0.38.
            const glm::vec2 unit = (v.position - c.lo) / (c.hi - c.lo);
            EXPECT_NEAR(v.uv.x, unit.x, 1e-4f);
            EXPECT_NEAR(v.uv.y, unit.y, 1e-4f);
            // The tolerance grows with the square: for one 200000 wide it is about 20.
            EXPECT_NEAR(v.local.x, unit.x * (c.hi.x - c.lo.x), 1e-4f * (c.hi.x - c.lo.x) + 1e-3f);
        }
    }
}

// A quad counts as a cover only if it hides every pixel: full alpha, no translucent texel, no
// shape, no clip and no gap at the border. Each false case breaks one of these conditions.
TEST(UiDrawListTest, AnOpaqueColourOverTheWholeScreenDropsWhatCameBefore) {
    using Mode = UiDrawList::Mode;
    using Shape = UiDrawList::ShapeKind;
    struct Case {
        const char* name;
        glm::vec2 lo, hi;
        glm::vec4 color;
        Mode mode;
        Shape shape;
        glm::vec4 clip;
        std::shared_ptr<const engine::Sprite> sprite;
        bool drops;
    };
    const glm::vec4 opaque{0.2f, 0.3f, 0.4f, 1.0f};
    const glm::vec4 none = UiDrawList::NO_CLIP;
    const glm::vec2 lo{0, 0}, hi{100, 50};
    const Case cases[] = {
        {"the screen exactly", lo, hi, opaque, Mode::SOLID, Shape::NONE, none, nullptr, true},
        {"far past it", {-9000, -5000}, {9000, 5000}, opaque, Mode::SOLID, Shape::NONE, none, nullptr, true},
        {"a pixel short", {1, 0}, hi, opaque, Mode::SOLID, Shape::NONE, none, nullptr, false},
        {"translucent", lo, hi, {0.2f, 0.3f, 0.4f, 0.99f}, Mode::SOLID, Shape::NONE, none, nullptr, false},
        {"an opaque sprite", lo, hi, opaque, Mode::SPRITE, Shape::NONE, none, Sprite2x2(255), true},
        {"a sprite with one texel not quite opaque", lo, hi, opaque, Mode::SPRITE, Shape::NONE, none,
         Sprite2x2(254), false},
        {"an opaque sprite, translucent",
         lo,
         hi,
         {1, 1, 1, 0.5f},
         Mode::SPRITE,
         Shape::NONE,
         none,
         Sprite2x2(255),
         false},
        {"a shadow of an opaque sprite", lo, hi, opaque, Mode::SPRITE_ALPHA, Shape::NONE, none,
         Sprite2x2(255), false},
        {"a shape with edges", lo, hi, opaque, Mode::SOLID, Shape::BOX, none, nullptr, false},
        {"clipped", lo, hi, opaque, Mode::SOLID, Shape::NONE, {0, 0, 50, 50}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        list.SetScreen(100, 50);
        // Small and with a BOX shape, so it can never be a cover itself. It is what a cover should
        // discard.
        AddSquare(list, {10, 10}, {20, 20});
        EXPECT_FALSE(list.ScreenCovered());
        AddSquare(list, c.lo, c.hi, c.color, c.mode, c.shape, c.clip, c.sprite);
        EXPECT_EQ(list.ScreenCovered(), c.drops);
        AddSquare(list, {10, 10}, {20, 20});
        EXPECT_EQ(list.ScreenCovered(), c.drops) << "what is drawn over the cover leaves it covered";
        // Six vertices per quad: the cover and the later square make 12, and with the first square
        // still there 18. The oversized cover also has to come out as just two triangles.
        EXPECT_EQ(list.Vertices().size(), c.drops ? 12u : 18u);
        if (c.drops) {
            // The later square has another shape, so it starts its own run and the cover's stays
            // at six.
            EXPECT_EQ(list.Runs()[0].count, 6);
            EXPECT_EQ(list.Vertices()[0].color, c.color) << "what is left starts with the cover";
        }
        // Clearing forgets the cover too, so a reused list starts uncovered.
        list.Clear();
        EXPECT_FALSE(list.ScreenCovered());
    }
}

TEST(UiDrawListTest, AFullScreenDimmerIsFoldedIntoWhatCameBeforeIt) {
    using Mode = UiDrawList::Mode;
    using Shape = UiDrawList::ShapeKind;
    using engine::ScreenTint;
    const glm::vec4 dim{0.1f, 0.2f, 0.4f, 0.75f};
    const glm::vec4 other{0.5f, 0.0f, 0.0f, 0.5f};
    const ScreenTint tint = ScreenTint::Of(dim);
    ASSERT_NEAR(tint.keep, 0.25f, 1e-6f);
    ASSERT_NEAR(tint.Apply(glm::vec3(1.0f)).b, 0.25f + 0.3f, 1e-6f);

    // Folding is asked for and the dimmer is plain and full-screen: only then is it left out.
    struct Case {
        const char* name;
        bool fold;
        glm::vec2 lo, hi;
        Mode mode;
        Shape shape;
        glm::vec4 clip;
        bool folds;
    };
    const glm::vec4 none = UiDrawList::NO_CLIP;
    const Case cases[] = {
        {"a dimmer", true, {-50, -50}, {150, 100}, Mode::SOLID, Shape::NONE, none, true},
        {"folding not asked for", false, {0, 0}, {100, 50}, Mode::SOLID, Shape::NONE, none, false},
        {"a pixel short", true, {1, 0}, {100, 50}, Mode::SOLID, Shape::NONE, none, false},
        {"a shape with edges", true, {0, 0}, {100, 50}, Mode::SOLID, Shape::BOX, none, false},
        {"clipped", true, {0, 0}, {100, 50}, Mode::SOLID, Shape::NONE, {0, 0, 50, 50}, false},
        {"a glyph", true, {0, 0}, {100, 50}, Mode::GLYPH, Shape::NONE, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        list.SetScreen(100, 50);
        list.SetFoldsDimmers(c.fold);
        AddSquare(list, {10, 10}, {20, 20}, other);
        AddSquare(list, c.lo, c.hi, dim, c.mode, c.shape, c.clip);
        AddSquare(list, {30, 10}, {40, 20}, other);
        EXPECT_EQ(list.Vertices().size(), c.folds ? 12u : 18u);
        EXPECT_EQ(list.UnderTint(), c.folds ? tint : ScreenTint{});
        if (c.folds) {
            ASSERT_EQ(list.Runs().size(), 2u);
            EXPECT_EQ(list.Runs()[0].tint, tint) << "the square under the dimmer is dimmed as it is drawn";
            EXPECT_EQ(list.Runs()[1].tint, ScreenTint{}) << "the square over it does not join the dimmed run";
        }
    }

    // Dimmers stack; an opaque cover hides what is under it whatever was folded before.
    UiDrawList list;
    list.SetScreen(100, 50);
    list.SetFoldsDimmers(true);
    AddSquare(list, {10, 10}, {20, 20}, other);
    AddSquare(list, {0, 0}, {100, 50}, dim, Mode::SOLID, Shape::NONE);
    AddSquare(list, {0, 0}, {100, 50}, other, Mode::SOLID, Shape::NONE);
    const ScreenTint both = tint.Then(ScreenTint::Of(other));
    EXPECT_EQ(list.UnderTint(), both);
    ASSERT_EQ(list.Runs().size(), 1u);
    EXPECT_EQ(list.Runs()[0].tint, both);
    EXPECT_NEAR(both.keep, 0.125f, 1e-6f);
    AddSquare(list, {0, 0}, {100, 50}, {0, 0, 0, 1}, Mode::SOLID, Shape::NONE);
    EXPECT_TRUE(list.UnderTint().Hides());
    AddSquare(list, {0, 0}, {100, 50}, dim, Mode::SOLID, Shape::NONE);
    EXPECT_EQ(list.Vertices().size(), 6u) << "still folding after the cover";
    EXPECT_EQ(list.Runs()[0].tint, tint);
    list.Clear();
    EXPECT_EQ(list.UnderTint(), ScreenTint{});
    AddSquare(list, {0, 0}, {100, 50}, dim, Mode::SOLID, Shape::NONE);
    EXPECT_EQ(list.Vertices().size(), 6u) << "a cleared list folds nothing until asked again";
}

// Even a square 200000 wide keeps its two triangles and its exact corners.
TEST(UiDrawListTest, NothingIsCutBeforeAScreenIsSet) {
    UiDrawList list;
    AddSquare(list, {-1e5f, -1e5f}, {1e5f, 1e5f});
    ASSERT_EQ(list.Vertices().size(), 6u);
    EXPECT_EQ(list.Vertices()[0].position, glm::vec2(-1e5f, -1e5f));
}

} // namespace
