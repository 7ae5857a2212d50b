/*
 * Lays out text with a real font and checks line breaks, glyph order, alignment and pixel
 * snapping. Expected values are measured from the same font at run time instead of being written
 * as constants, so they hold only when both sides use the same size. The fixture loads the font
 * before each test, Build makes a fresh layout from given settings, and Width supplies the
 * reference measurements. The last two tests work through the Text component, and the final one
 * changes the default font path shared by all users of Font, so it must put it back.
 */
#include "engine/ui/TextLayout.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using engine::Font;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextWrap;

// The interface font ships with the build image (fonts-dejavu-core).
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(Font::DEFAULT_PATH);
        ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    }
    TextLayout Build(std::string_view text, TextLayout::Settings settings) {
        TextLayout layout;
        layout.Build(*font, text, settings);
        return layout;
    }
    // The default of 40 matches the size set in the wrapping tests; a box width measured at
    // another size would break lines elsewhere.
    float Width(std::string_view text, float size = 40) {
        return TextLayout::MeasureWidth(*font, text, size);
    }

    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, MeasuresWithKerningAndScalesWithSize) {
    EXPECT_GT(Width("Hello"), 0.0f);
    EXPECT_NEAR(Width("Hello", 80), 2 * Width("Hello", 40), 1e-3f) << "widths are linear in the em size";
    EXPECT_LT(Width("AV"), Width("A") + Width("V")) << "the pair kerns closer";
    EXPECT_NEAR(Width("Hi  "), Width("Hi"), 1e-4f) << "trailing spaces do not count";
    EXPECT_NEAR(Width("a\nlonger line"), Width("longer line"), 1e-4f) << "the widest line counts";
}

TEST_F(TextLayoutTest, UnknownCharactersAreOneBoxEach) {
    EXPECT_EQ(font->GlyphIndex(U'\u0378'), Font::REPLACEMENT_BOX) << "unassigned code point";
    EXPECT_NE(font->GlyphIndex(U'\u00E9'), Font::REPLACEMENT_BOX) << "the font has accented letters";
    // CD B8 is the UTF-8 form of U+0378. The literal is split because a hex escape takes every hex
    // digit that follows, and would swallow the b.
    const TextLayout layout = Build("a\xCD\xB8"
                                    "b",
                                    {});
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[1].glyph, Font::REPLACEMENT_BOX);
    // Advances are in font units, so they need the scale for 40, the size Width uses by default.
    EXPECT_NEAR(Width("\xCD\xB8"), font->Advance(Font::REPLACEMENT_BOX) * font->ScaleForSize(40), 1e-3f);
    // FF can never occur in UTF-8, while EF BF BD encodes the replacement sign U+FFFD; both must
    // measure the same.
    EXPECT_NEAR(Width("\xFF"), Width("\xEF\xBF\xBD"), 1e-4f)
        << "malformed UTF-8 shows as one replacement sign";
}

TEST_F(TextLayoutTest, RightToLeftParagraphsBreakInStoredOrderAndTurnEachLine) {
    // Three Hebrew words, one per line: the first word stored is the top line,
    // and each line reads from the right.
    const std::u32string words[] = {U"\u05D0\u05D1\u05D2", U"\u05D3\u05D4\u05D5", U"\u05D6\u05D7\u05D8"};
    TextLayout::Settings settings;
    settings.size = 40;
    settings.wrap = TextWrap::WRAP;
    // One unit too narrow for the first word, a space and one more letter, so each line holds a
    // single word.
    settings.box = {Width("\u05D0\u05D1\u05D2 \u05D3") - 1, 0};
    const TextLayout layout = Build("\u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5 \u05D6\u05D7\u05D8", settings);
    ASSERT_EQ(layout.LineCount(), 3);
    // Three words of three letters: the spaces where lines break leave no glyphs.
    ASSERT_EQ(layout.Glyphs().size(), 9u);
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 3; ++i) {
            const TextLayout::PlacedGlyph& g = layout.Glyphs()[line * 3 + i];
            // Glyphs are listed from left to right within a line, so the leftmost (i = 0) is the
            // word's last stored letter, index 2.
            EXPECT_EQ(g.glyph, font->GlyphIndex(words[line][2 - i])) << line << " " << i;
            // Baselines grow downwards, which puts the first stored word on top.
            EXPECT_NEAR(g.baseline, layout.Glyphs()[0].baseline + line * layout.LineHeight(), 1e-3f);
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    TextLayout::Settings settings;
    settings.size = 40;
    settings.wrap = TextWrap::WRAP;
    // The extra unit keeps rounding from pushing the second word onto a new line.
    settings.box = {Width("fruit salad") + 1, 0};

    TextLayout layout = Build("fruit salad tonight", settings);
    EXPECT_EQ(layout.LineCount(), 2);
    // The first line is the widest, and the space at the break adds nothing to it.
    EXPECT_NEAR(layout.Width(), Width("fruit salad"), 1e-3f);
    // A second line adds one line step to the height of a single line.
    EXPECT_NEAR(layout.Height(), Build("x", settings).Height() + layout.LineHeight(), 1e-3f);

    settings.box.x = Width("fruit") + 1;
    layout = Build("watermelonwatermelon", settings);
    EXPECT_GE(layout.LineCount(), 2) << "a word wider than the box breaks between letters";
    EXPECT_LE(layout.Width(), settings.box.x);

    settings.wrap = TextWrap::OVERFLOW;
    // The box is still only as wide as "fruit", so a single line shows that this mode ignores the
    // width.
    EXPECT_EQ(Build("fruit salad tonight", settings).LineCount(), 1);
    EXPECT_EQ(Build("one\ntwo\n\nfour", settings).LineCount(), 4)
        << "newlines always break, empty lines count";

    settings.lineSpacing = 2;
    const TextLayout spaced = Build("a\nb", settings);
    ASSERT_EQ(spaced.Glyphs().size(), 2u);
    EXPECT_NEAR(spaced.Glyphs()[1].baseline - spaced.Glyphs()[0].baseline, spaced.LineHeight(), 1e-3f);
    // The plain layout uses default settings, so this also relies on them giving the same line
    // height as size 40 with single spacing.
    EXPECT_NEAR(spaced.LineHeight(), 2 * Build("a", {}).LineHeight(), 1e-3f);
}

TEST_F(TextLayoutTest, AlignsTheBlockInItsBox) {
    const glm::vec2 box{600, 300};
    struct Case {
        TextAnchor anchor;
        float left, top; // expected block position: 0, 0.5 or 1 of the free space
    };
    const Case cases[] = {
        {TextAnchor::UPPER_LEFT, 0, 0},          {TextAnchor::UPPER_RIGHT, 1, 0},
        {TextAnchor::MIDDLE_CENTER, 0.5f, 0.5f}, {TextAnchor::LOWER_CENTER, 0.5f, 1},
        {TextAnchor::LOWER_LEFT, 0, 1},
    };
    for (const Case& c : cases) {
        TextLayout::Settings settings;
        settings.size = 50;
        settings.box = box;
        settings.alignment = c.anchor;
        const TextLayout layout = Build("Tomato", settings);
        ASSERT_FALSE(layout.Glyphs().empty());
        const float firstPen = layout.Glyphs().front().x;
        // Scaled for size 50 like the layout; baseline minus ascent is then the top of the single
        // line, and so of the block.
        const float ascent = font->Ascent() * font->ScaleForSize(50);
        // For UPPER_RIGHT the factor is 1, so the pen starts at 600 minus the text width; for
        // MIDDLE_CENTER it starts at half of that.
        EXPECT_NEAR(firstPen, (box.x - layout.Width()) * c.left, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(layout.Glyphs().front().baseline - ascent, (box.y - layout.Height()) * c.top, 1e-3f)
            << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, SnappedLayoutUsesWholePixels) {
    TextLayout::Settings settings;
    settings.size = 23;
    // Odd dimensions make it likely that centring gives fractional positions, which snapping must
    // then remove.
    settings.box = {301, 97};
    settings.alignment = TextAnchor::MIDDLE_CENTER;
    settings.snap = true;
    const TextLayout layout = Build("Kiwi, Mango & Co", settings);
    // 16 characters less 3 spaces, which place no glyphs.
    ASSERT_EQ(layout.Glyphs().size(), 13u);
    for (const TextLayout::PlacedGlyph& g : layout.Glyphs()) {
        EXPECT_EQ(g.x, std::round(g.x));
        EXPECT_EQ(g.baseline, std::round(g.baseline));
    }
}

TEST(TextTest, PreferredSizeMeasuresInCanvasUnits) {
    engine::World world;
    engine::Text& text = world.Create("label").Add<engine::Text>();
    text.font = Font::Load(Font::DEFAULT_PATH);
    ASSERT_NE(text.font, nullptr);
    text.text = "BANANA";
    text.fontSize = 60;
    EXPECT_NEAR(text.PreferredWidth(), TextLayout::MeasureWidth(*text.font, "BANANA", 60), 1e-4f);
    const float oneLine = text.PreferredHeight();
    EXPECT_NEAR(text.PreferredHeight(text.PreferredWidth() + 1), oneLine, 1e-3f);
    // The word has no spaces, so at 60% of its width it must break between letters; the margin of
    // 1.5 leaves room for a second line adding less than a full line's height.
    EXPECT_GT(text.PreferredHeight(text.PreferredWidth() * 0.6f), oneLine * 1.5f) << "too narrow: two lines";
}

TEST(FontTest, MissingFontLogsOnceAndTextMeasuresNothing) {
    // Must exist before the font is first asked for, or the one report would be missed.
    testing_support::LogCapture logs;
    Font::SetDefaultPath("/nonexistent/frutty-font.ttf");
    engine::World world;
    // No font is assigned, so measuring falls back to the default one, which cannot be loaded.
    engine::Text& text = world.Create("label").Add<engine::Text>();
    text.text = "hello";
    EXPECT_EQ(text.PreferredWidth(), 0.0f);
    EXPECT_EQ(text.PreferredHeight(), 0.0f);
    EXPECT_EQ(Font::Default(), nullptr);
    // Two measurements and a direct request have failed by now. Matching on the file name keeps
    // unrelated log lines out of the count.
    const auto mentions =
        std::count_if(logs.Lines().begin(), logs.Lines().end(), [](const std::string& line) {
            return line.find("frutty-font.ttf") != std::string::npos;
        });
    EXPECT_EQ(mentions, 1) << "reported once, not per use";
    // The path outlives this test, so later tests depend on this reset. It must also clear the
    // remembered failure, or Default would go on returning null.
    Font::SetDefaultPath("");
    EXPECT_NE(Font::Default(), nullptr) << "back to the built-in font";
}

} // namespace
