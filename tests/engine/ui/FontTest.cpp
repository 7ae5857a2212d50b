#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using engine::Font;

// The outline by its definition: every pixel takes outline + max(cov(q) - |p - q|)
// over the covered pixels q in reach, scanned one by one.
Font::Bitmap ReferenceOutline(const Font::Bitmap& plain, int outline) {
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
            float best = -1e9f;
            for (int dy = -pad; dy <= pad; ++dy) {
                for (int dx = -pad; dx <= pad; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (length > pad || sx < 0 || sy < 0 || sx >= padded.width || sy >= padded.height) {
                        continue;
                    }
                    if (const float c = coverage[sy * padded.width + sx]; c > 0.0f) {
                        best = std::max(best, c - length);
                    }
                }
            }
            const float value = std::clamp(outline + best, 0.0f, 1.0f);
            padded.pixels[y * padded.width + x] = static_cast<uint8_t>(std::lround(value * 255.0f));
        }
    }
    return padded;
}

TEST(FontTest, OutlineMatchesItsDefinitionPixelForPixel) {
    const std::shared_ptr<Font> font = Font::Load(Font::DEFAULT_PATH);
    ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    // Round and straight edges, thin stems, holes that close up, a dot.
    const char32_t glyphs[] = {U'O', U'@', U'i', U'W', U'.', U'8'};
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
            ASSERT_EQ(outlined.width, expected.width);
            ASSERT_EQ(outlined.height, expected.height);
            EXPECT_EQ(outlined.left, expected.left);
            EXPECT_EQ(outlined.top, expected.top);
            EXPECT_EQ(outlined.pixels, expected.pixels);
        }
    }
}

} // namespace
