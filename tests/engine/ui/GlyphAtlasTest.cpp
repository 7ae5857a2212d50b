/*
 * Exercises a cache of rasterised glyphs through its requests, its pages and its per-frame
 * clean-up. A request names a font, glyph, size and outline and returns a placement, which the
 * tests then use to read pixels back from the page. They check that different sizes and outlines
 * use different pages, that growth leaves earlier placements valid, and that ending frames brings
 * memory back under the budget.
 */
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Font;
using engine::GlyphAtlas;

class GlyphAtlasTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the font without
    // checking it again.
    void SetUp() override {
        font = Font::Load(Font::DEFAULT_PATH);
        ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    }
    // Counts the pixels above half brightness inside the glyph's rectangle. The page is looked up
    // on each call, and the glyph must have one: a glyph without pixels has a negative page.
    int Ink(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
        const GlyphAtlas::Page& page = *atlas.GetPage(g.page);
        int ink = 0;
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                ink += page.pixels[y * page.width + x] > 128;
            }
        }
        return ink;
    }
    std::shared_ptr<Font> font;
};

TEST_F(GlyphAtlasTest, RasterisesEachSizeAndOutlineOnItsOwnPage) {
    GlyphAtlas atlas;
    const int h = font->GlyphIndex(U'H');
    const GlyphAtlas::Glyph small = atlas.Get(*font, h, 20, 0);
    const GlyphAtlas::Glyph large = atlas.Get(*font, h, 80, 0);
    const GlyphAtlas::Glyph outlined = atlas.Get(*font, h, 80, 4);
    ASSERT_GE(small.page, 0);
    EXPECT_NE(small.page, large.page);
    EXPECT_NE(large.page, outlined.page);
    EXPECT_NEAR(large.height, 4 * small.height, 4) << "bitmaps are made at the size asked for";
    // An outline of 4 adds at least 4 pixels on the left and 4 on the right, hence 8.
    EXPECT_GE(outlined.width, large.width + 8) << "the outline grows the glyph on both sides";
    EXPECT_GT(Ink(atlas, outlined), Ink(atlas, large));
    EXPECT_LT(outlined.top, large.top) << "grown upwards too, so it stays centred on the glyph";

    // The version is compared across a repeated request: the same place with an unchanged version
    // means that the page was not written again.
    const uint32_t version = atlas.GetPage(large.page)->version;
    const GlyphAtlas::Glyph again = atlas.Get(*font, h, 80, 0);
    EXPECT_EQ(again.x, large.x);
    EXPECT_EQ(again.y, large.y);
    EXPECT_EQ(atlas.GetPage(large.page)->version, version) << "a cached glyph is not rasterised again";

    EXPECT_LT(atlas.Get(*font, font->GlyphIndex(U' '), 40, 0).page, 0) << "spaces have nothing to draw";
}

TEST_F(GlyphAtlasTest, PagesGrowAndKeepTheirGlyphs) {
    GlyphAtlas atlas;
    const GlyphAtlas::Glyph first = atlas.Get(*font, font->GlyphIndex(U'A'), 120, 0);
    const int firstInk = Ink(atlas, first);
    // The range from B to z also takes in the six signs between Z and a, which makes 57 requests.
    // They share the size and outline of the first glyph, so they compete for the same page.
    for (char32_t c = U'B'; c <= U'z'; ++c) {
        atlas.Get(*font, font->GlyphIndex(c), 120, 0);
    }
    const GlyphAtlas::Page& page = *atlas.GetPage(first.page);
    EXPECT_GT(page.height, GlyphAtlas::FIRST_PAGE_HEIGHT) << "sixty big letters need more rows";
    // The placement taken before the growth is used again here, so equal ink shows that the old
    // coordinates still point at the same glyph.
    EXPECT_EQ(Ink(atlas, first), firstInk) << "growing keeps placed glyphs where they were";
}

TEST_F(GlyphAtlasTest, UnusedPagesAreDroppedOverBudget) {
    GlyphAtlas atlas;
    const int g = font->GlyphIndex(U'W');
    // One page per size, as an animated font size would make.
    for (int size = 10; atlas.MemoryUsed() <= GlyphAtlas::MEMORY_BUDGET; ++size) {
        atlas.Get(*font, g, size, 0);
    }
    // The bound is inclusive, so this runs one frame more than the limit. Size 10 is requested in
    // each of them, while the other sizes go unused for the whole stretch and may be evicted.
    for (int frame = 0; frame <= GlyphAtlas::EVICT_AFTER_FRAMES; ++frame) {
        atlas.Get(*font, g, 10, 0); // kept in use
        atlas.EndFrame();
    }
    atlas.EndFrame();
    EXPECT_LE(atlas.MemoryUsed(), GlyphAtlas::MEMORY_BUDGET);
    const GlyphAtlas::Glyph kept = atlas.Get(*font, g, 10, 0);
    ASSERT_GE(kept.page, 0);
    EXPECT_NE(atlas.GetPage(kept.page), nullptr) << "the page in use survives";
    const GlyphAtlas::Glyph back = atlas.Get(*font, g, 11, 0);
    ASSERT_GE(back.page, 0) << "an evicted size is rasterised again on demand";
    EXPECT_GT(Ink(atlas, back), 0);
}

} // namespace
