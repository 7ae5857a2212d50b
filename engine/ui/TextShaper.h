#pragma once

#include "engine/ui/BidiText.h"
#include "engine/ui/Font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct hb_buffer_t;

namespace engine {

// Turns a line of text into the glyphs to draw, left to right: right-to-left
// pieces in display order, letters that join in their joined forms, marks
// placed on their letters, ligatures and kerning as the font defines them.
// Characters the font lacks come from a system font (FontFallback); those no
// font has become one replacement box each. Lengths are in ems, so one result
// serves every size.
//
// The interface lays out every text every frame, so results are kept per
// (font, direction, text) and shaped again only when the text changes.
class TextShaper {
public:
    struct Glyph {
        const Font* font = nullptr;
        int glyph = 0;        // in `font`, or Font::REPLACEMENT_BOX
        float advance = 0;    // pen step after it
        float x = 0, y = 0;   // offset from the pen, y up
        uint32_t cluster = 0; // the first code point it draws
        bool blank = false;   // draws a space
    };
    struct Shaped {
        std::vector<Glyph> glyphs;   // left to right
        std::vector<float> advances; // per code point in stored order; a cluster's width goes to its first
        float width = 0;
        bool rightToLeft = false; // the paragraph direction, as resolved
    };

    static constexpr size_t MAX_KEPT = 1024;        // texts kept before the least recently used go
    static constexpr size_t MAX_KEPT_LENGTH = 4096; // longer texts are shaped each time, not kept

    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The reference stays valid until the next call.
    const Shaped& Shape(const Font& font, std::u32string_view text, BidiText::Direction direction);

    // The shaper of the interface texts.
    static TextShaper& Shared();
    static bool IsSpace(char32_t c);

private:
    struct Run {
        int begin, end;
        uint8_t level;
        const Font* font;
        uint32_t script;
    };
    void Build(const Font& font, std::u32string_view text, BidiText::Direction direction, Shaped& out);
    void Itemize(const Font& font, std::u32string_view text);
    void ShapeRun(const Run& run, std::u32string_view text, Shaped& out);

    // Two generations: a text used since the last turnover moves to the
    // current one, so only texts unused for a whole generation are dropped.
    std::unordered_map<std::u32string, Shaped> current_, previous_;
    Shaped unkept_;
    std::u32string key_;
    std::vector<uint8_t> levels_, runLevels_;
    std::vector<int> order_;
    std::vector<Run> runs_;
    hb_buffer_t* buffer_;
};

} // namespace engine
