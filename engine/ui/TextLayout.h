#pragma once

#include "engine/ui/Font.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

// Where a text block sits in its rect: vertical then horizontal.
enum class TextAnchor {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
};

// What a line longer than its rect does: break at spaces (a word longer than
// the rect breaks between letters), or run past the rect.
enum class TextWrap { WRAP, OVERFLOW };

// Lays out UTF-8 text in a box: decoding, kerning, line breaking ('\n' and
// wrapping), alignment. All lengths are in the caller's units (canvas units
// to measure, pixels to draw), y down from the box's top-left corner. Keeps
// its buffers between builds, so laying out every frame does not allocate.
class TextLayout {
public:
    struct Settings {
        float size = 40.0f;  // em size
        glm::vec2 box{0.0f}; // width used for wrapping and alignment, height for alignment
        TextAnchor alignment = TextAnchor::UPPER_LEFT;
        TextWrap wrap = TextWrap::OVERFLOW;
        float lineSpacing = 1.0f; // multiplies the font's line height
        bool snap = false;        // whole-unit pen and baseline positions (pixel-exact drawing)
    };
    // A glyph with its pen position on the baseline. Spaces are not listed.
    struct PlacedGlyph {
        int glyph = 0;
        float x = 0, baseline = 0;
    };

    void Build(const Font& font, std::string_view text, const Settings& settings);

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Widest line, without trailing spaces.
    float Width() const { return width_; }
    // From the top of the first line's ascent to the bottom of the last line's descent.
    float Height() const { return height_; }
    float LineHeight() const { return lineHeight_; }

    // Width of the widest line without wrapping.
    static float MeasureWidth(const Font& font, std::string_view text, float size);

private:
    void ToVisualOrder(const Font& font, float scale);

    struct Item {
        char32_t codePoint;
        int glyph;
        float advance;
    };
    struct Line {
        int begin, end; // items; end excludes trailing spaces
        float width;
    };
    float Span(const Font& font, float scale, int begin, int end) const;

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float width_ = 0, height_ = 0, lineHeight_ = 0;
};

} // namespace engine
