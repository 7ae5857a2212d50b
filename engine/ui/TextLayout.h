#pragma once

#include "engine/ui/BidiText.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextShaper.h"

#include <glm/glm.hpp>

#include <string>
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

// Lays out UTF-8 text in a box: decoding, shaping (TextShaper), line breaking
// ('\n' and wrapping), alignment. Lines break in stored order and each line
// is then put in display order, so a right-to-left paragraph reads from its
// first line down and each line from the right. All lengths are in the
// caller's units (canvas units to measure, pixels to draw), y down from the
// box's top-left corner. Keeps its buffers between builds, so laying out
// every frame does not allocate.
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
    // A glyph of `font` (the layout's font or a system font that has the
    // character) with its position on the baseline. Spaces are not listed.
    struct PlacedGlyph {
        int glyph = 0;
        float x = 0, baseline = 0;
        const Font* font = nullptr;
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
    struct Line {
        int begin, end; // in shaped_
        float width;
    };
    void BreakParagraph(const Font& font, const Settings& settings);
    void AddLine(const Font& font, size_t begin, size_t end, BidiText::Direction direction);

    std::u32string paragraph_;
    std::vector<float> advances_;
    std::vector<TextShaper::Glyph> shaped_; // every line's glyphs, in ems
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float width_ = 0, height_ = 0, lineHeight_ = 0;
};

} // namespace engine
