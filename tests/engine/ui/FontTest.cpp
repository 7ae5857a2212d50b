#include "engine/ui/Font.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using engine::Font;

// The outline by its definition: every pixel takes outline + max(cov(q) - |p - q|)
// over the covered pixels q in reach, scanned one by one.
Font::Bitmap ReferenceOutline(const Font::Bitmap& plain, int outline) {
    // A pixel gets ink when its distance is below outline + coverage, and coverage is at most 1,
    // so nothing reaches further than outline + 1 pixels. The bitmap grows by that much on each
    // side, and left and top move back by the same amount to keep the glyph in place.
    const int pad = outline + 1;
    Font::Bitmap padded;
    padded.width = plain.width + 2 * pad;
    padded.height = plain.height + 2 * pad;
    padded.left = plain.left - pad;
    padded.top = plain.top - pad;
    std::vector<float> coverage(static_cast<size_t>(padded.width) * padded.height, 0.0f);
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            coverage[(y + pad) * padded.width + x + pad] = plain.pixels[y * plain.width + x] / 255.0f;
        }
    }
    padded.pixels.resize(coverage.size());
    for (int y = 0; y < padded.height; ++y) {
        for (int x = 0; x < padded.width; ++x) {
            // Stays hugely negative when no covered pixel is in reach, which the clamp below turns
            // into 0.
            float best = -1e9f;
            for (int dy = -pad; dy <= pad; ++dy) {
                for (int dx = -pad; dx <= pad; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (length > pad || sx < 0 || sy < 0 || sx >= padded.width || sy >= padded.height) {
                        continue;
                    }
                    // Uncovered pixels must not take part: at distance 0 one would give outline +
                    // 0, which is at least 1, and the whole bitmap would turn solid.
                    if (const float c = coverage[sy * padded.width + sx]; c > 0.0f) {
                        best = std::max(best, c - length);
                    }
                }
            }
            // With outline 3 and a fully covered pixel 3 across and 2 down, the distance is about
            // 3.606, so the value is 3 + 1 - 3.606 = 0.394 and the byte 101. At distance 3 the
            // value is 1, at distance 4 it is 0.
            const float value = std::clamp(outline + best, 0.0f, 1.0f);
            padded.pixels[y * padded.width + x] = static_cast<uint8_t>(std::lround(value * 255.0f));
        }
    }
    return padded;
}

TEST(FontTest, OutlineMatchesItsDefinitionPixelForPixel) {
    const std::shared_ptr<Font> font = Font::Load(Font::DEFAULT_PATH);
    ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    // Round and straight edges, thin stems, holes that close up, a dot, and
    // the replacement box (the font has no U+0378).
    const char32_t glyphs[] = {U'O', U'@', U'i', U'W', U'.', U'8', U'\u0378'};
    const struct { int size, outline; } cases[] = {{14, 1}, {40, 3}, {90, 9}, {150, 14}};
    for (const auto& c : cases) {
        for (const char32_t code : glyphs) {
            const int glyph = font->GlyphIndex(code);
            const float scale = font->ScaleForSize(static_cast<float>(c.size));
            Font::Bitmap plain, outlined;
            font->Rasterize(glyph, scale, 0, plain);
            font->Rasterize(glyph, scale, c.outline, outlined);
            const Font::Bitmap expected = ReferenceOutline(plain, c.outline);
            SCOPED_TRACE(testing::Message() << "glyph " << static_cast<char>(code) << " at " << c.size
                                            << " px, outline " << c.outline);
            // The sizes are asserted first because a pixel comparison means little between bitmaps
            // of different shape.
            ASSERT_EQ(outlined.width, expected.width);
            ASSERT_EQ(outlined.height, expected.height);
            EXPECT_EQ(outlined.left, expected.left);
            EXPECT_EQ(outlined.top, expected.top);
            EXPECT_EQ(outlined.pixels, expected.pixels);
        }
    }
}

TEST(FontTest, TheReplacementBoxIsHollowAndSitsOnTheBaseline) {
    const std::shared_ptr<Font> font = Font::Load(Font::DEFAULT_PATH);
    ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    Font::Bitmap box, x;
    for (int size : {9, 40, 200}) {
        SCOPED_TRACE(size);
        const float scale = font->ScaleForSize(static_cast<float>(size));
        font->Rasterize(Font::REPLACEMENT_BOX, scale, 0, box);
        font->Rasterize(font->GlyphIndex(U'x'), scale, 0, x);
        // Two sides and a gap between them need three columns, and the samples below rely on that.
        ASSERT_GE(box.width, 3);
        // Rows count downwards from the baseline at 0, so a box starting at -height ends exactly
        // on it.
        EXPECT_EQ(box.top, -box.height) << "its bottom on the baseline";
        // The tolerance uses integer division: 1 pixel at size 9, 3 at size 40 and 11 at size 200.
        EXPECT_NEAR(box.height, x.height, 1 + size / 20) << "as tall as a lower-case letter";
        EXPECT_GT(box.left, 0);
        // Together with the positive left offset, this leaves a gap on both sides, so boxes in a
        // row do not touch.
        EXPECT_LT(box.left + box.width, font->Advance(Font::REPLACEMENT_BOX) * scale);
        const auto at = [&](int px, int py) { return box.pixels[py * box.width + px]; };
        EXPECT_EQ(at(0, 0), 255);
        EXPECT_EQ(at(box.width - 1, box.height - 1), 255);
        EXPECT_EQ(at(box.width / 2, box.height - 1), 255);
        EXPECT_EQ(at(box.width / 2, box.height / 2), 0) << "hollow";
    }
}

// What a player can change wins over what the build chose.
TEST(FontTest, TheInterfaceFontIsTheBuildsChoiceUnlessOverridden) {
    if (std::getenv(Font::PATH_VARIABLE)) {
        GTEST_SKIP() << Font::PATH_VARIABLE << " is set in this environment";
    }
    EXPECT_EQ(Font::DefaultPath(), Font::DEFAULT_PATH);
    setenv(Font::PATH_VARIABLE, "/elsewhere/font.ttf", 1);
    EXPECT_EQ(Font::DefaultPath(), "/elsewhere/font.ttf");
    Font::SetDefaultPath("/chosen/font.ttf");
    EXPECT_EQ(Font::DefaultPath(), "/chosen/font.ttf");
    Font::SetDefaultPath("");
    unsetenv(Font::PATH_VARIABLE);
    EXPECT_EQ(Font::DefaultPath(), Font::DEFAULT_PATH);
}

// FRUTTY_FONT may name anything: what is not a regular file is a log line
// and no font, never an abort or a read that does not end.
TEST(FontTest, WhatIsNotAFontFileLoadsNothing) {
    testing_support::LogCapture log;
    for (const char* path : {"/tmp", "/dev/zero", "/no/such/font.ttf"}) {
        EXPECT_EQ(Font::Load(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(path)) << path;
    }
}

} // namespace
