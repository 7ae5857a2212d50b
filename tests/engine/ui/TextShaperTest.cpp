#include "engine/ui/TextShaper.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Font;
using engine::TextShaper;
using Direction = engine::BidiText::Direction;

class TextShaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(Font::DEFAULT_PATH);
        ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    }
    // The shaped glyphs, copied: the shaper's result lasts only until its next call.
    std::vector<TextShaper::Glyph> Shape(std::u32string_view text) {
        return shaper.Shape(*font, text, Direction::AUTO).glyphs;
    }
    int Boxes(const std::vector<TextShaper::Glyph>& glyphs) {
        int boxes = 0;
        for (const TextShaper::Glyph& g : glyphs) {
            boxes += g.glyph == Font::REPLACEMENT_BOX;
        }
        return boxes;
    }

    std::shared_ptr<Font> font;
    TextShaper shaper;
};

TEST_F(TextShaperTest, LatinKeepsTheFontsOwnAdvancesAndKerning) {
    const std::u32string text = U"AVATAR Wo, LEVEL 12!";
    const std::vector<TextShaper::Glyph> glyphs = Shape(text);
    ASSERT_EQ(glyphs.size(), text.size()) << "one glyph per letter";
    const float em = 1.0f / font->UnitsPerEm();
    for (size_t i = 0; i < text.size(); ++i) {
        const int glyph = font->GlyphIndex(text[i]);
        EXPECT_EQ(glyphs[i].glyph, glyph) << i;
        EXPECT_EQ(glyphs[i].cluster, i);
        EXPECT_EQ(glyphs[i].font, font.get());
        const int kerning = i + 1 < text.size() ? font->Kerning(glyph, font->GlyphIndex(text[i + 1])) : 0;
        EXPECT_NEAR(glyphs[i].advance, (font->Advance(glyph) + kerning) * em, 1e-6f) << i;
        EXPECT_EQ(glyphs[i].x, 0.0f);
        EXPECT_EQ(glyphs[i].y, 0.0f);
    }
}

TEST_F(TextShaperTest, ArabicJoinsAndReadsFromTheRight) {
    // "salam": seen, lam, alef, meem.
    const std::vector<TextShaper::Glyph> salam = Shape(U"\u0633\u0644\u0627\u0645");
    EXPECT_TRUE(shaper.Shape(*font, U"\u0633\u0644\u0627\u0645", Direction::AUTO).rightToLeft);
    const int isolatedSeen = Shape(U"\u0633").front().glyph;
    const int isolatedMeem = Shape(U"\u0645").front().glyph;
    // From the left: meem on its own (alef never joins forward), the lam-alef
    // ligature joined to the seen, and the seen in its initial form.
    ASSERT_EQ(salam.size(), 3u);
    EXPECT_EQ(salam[0].cluster, 3u);
    EXPECT_EQ(salam[1].cluster, 1u);
    EXPECT_EQ(salam[2].cluster, 0u);
    // The font draws the joined forms with the glyphs of their presentation forms.
    EXPECT_EQ(salam[0].glyph, isolatedMeem);
    EXPECT_EQ(salam[1].glyph, font->GlyphIndex(U'\uFEFC'));
    EXPECT_EQ(salam[2].glyph, font->GlyphIndex(U'\uFEB3'));
    EXPECT_NE(salam[2].glyph, isolatedSeen) << "joined, not the isolated letter";

    // Latin before it keeps its order; the Arabic word turns on its own.
    const std::vector<TextShaper::Glyph> mixed = Shape(U"Ann \u0633\u0644\u0627\u0645");
    ASSERT_EQ(mixed.size(), 7u);
    EXPECT_EQ(mixed[0].glyph, font->GlyphIndex(U'A'));
    EXPECT_EQ(mixed[4].glyph, salam[0].glyph);
    EXPECT_EQ(mixed[6].glyph, salam[2].glyph);
}

TEST_F(TextShaperTest, ACharacterNoFontHasIsOneBox) {
    struct Case {
        std::u32string_view text;
        int boxes;
    };
    // Unassigned code points: no font anywhere has them.
    const Case cases[] = {
        {U"\u0378", 1},       {U"a\u0378\u0379b", 2}, {U"\u0378\u0379\u0380", 3},
        {U"\u0378\u0301", 1}, // the accent is the font's own and sits on the box
        {U"Kiwi", 0},
    };
    for (const Case& c : cases) {
        const std::vector<TextShaper::Glyph> glyphs = Shape(c.text);
        EXPECT_EQ(Boxes(glyphs), c.boxes) << c.text.size();
        for (const TextShaper::Glyph& g : glyphs) {
            EXPECT_NE(g.glyph, font->GlyphIndex(U'?')) << "never a question mark";
            EXPECT_NE(g.glyph, 0) << "never the font's own empty glyph";
            EXPECT_GT(g.advance + (g.glyph != Font::REPLACEMENT_BOX), 0.0f);
        }
    }
}

TEST_F(TextShaperTest, AScriptTheFontLacksComesFromASystemFont) {
    // "Ana namaste": Latin from the interface font, Devanagari (which it lacks) from the system's.
    engine::TextLayout layout;
    engine::TextLayout::Settings settings;
    settings.size = 40;
    layout.Build(*font, "Ana \u0928\u092E\u0938\u094D\u0924\u0947", settings);
    ASSERT_GT(layout.Glyphs().size(), 3u);
    engine::GlyphAtlas atlas;
    for (size_t i = 0; i < layout.Glyphs().size(); ++i) {
        const engine::TextLayout::PlacedGlyph& placed = layout.Glyphs()[i];
        ASSERT_NE(placed.font, nullptr);
        EXPECT_NE(placed.glyph, Font::REPLACEMENT_BOX) << i << ": install fonts-lohit-deva";
        EXPECT_EQ(placed.font == font.get(), i < 3) << i;
        const engine::GlyphAtlas::Glyph& drawn = atlas.Get(*placed.font, placed.glyph, 40, 0);
        ASSERT_GE(drawn.page, 0) << i;
        const engine::GlyphAtlas::Page& page = *atlas.GetPage(drawn.page);
        int ink = 0;
        for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
            for (int x = drawn.x; x < drawn.x + drawn.width; ++x) {
                ink += page.pixels[y * page.width + x] > 128;
            }
        }
        EXPECT_GT(ink, 10) << i;
    }
    // The conjunct (sa, virama, ta) and the vowel sign fold five code points into fewer glyphs.
    EXPECT_LT(layout.Glyphs().size(), 3u + 6u);
}

} // namespace
