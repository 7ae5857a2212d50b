#include "engine/ui/TextLayout.h"

#include "engine/ui/BidiText.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace

// Each paragraph in display order, with its glyphs and advances looked up
// again: joining turns Arabic letters into other code points.
void TextLayout::ToVisualOrder(const Font& font, float scale) {
    std::vector<Item> logical;
    logical.swap(items_);
    std::u32string paragraph;
    auto flush = [&] {
        for (char32_t c : BidiText::Visual(paragraph)) {
            const int glyph = font.GlyphIndex(c);
            items_.push_back({c, glyph, font.Advance(glyph) * scale});
        }
        paragraph.clear();
    };
    for (const Item& item : logical) {
        if (item.codePoint == '\n') {
            flush();
            items_.push_back(item);
        } else {
            paragraph.push_back(item.codePoint);
        }
    }
    flush();
}

float TextLayout::Span(const Font& font, float scale, int begin, int end) const {
    float width = 0.0f;
    for (int i = begin; i < end; ++i) {
        if (i > begin) {
            width += font.Kerning(items_[i - 1].glyph, items_[i].glyph) * scale;
        }
        width += items_[i].advance;
    }
    return width;
}

void TextLayout::Build(const Font& font, std::string_view text, const Settings& settings) {
    items_.clear();
    lines_.clear();
    glyphs_.clear();
    width_ = height_ = 0.0f;
    const float scale = font.ScaleForSize(settings.size);
    lineHeight_ = (font.Ascent() - font.Descent() + font.LineGap()) * scale * settings.lineSpacing;

    bool rightToLeft = false;
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = Utf8::Next(text, pos);
        if (c == '\r') {
            continue;
        }
        if (c == '\t') {
            c = ' ';
        }
        rightToLeft = rightToLeft || BidiText::IsRightToLeft(c);
        const int glyph = c == '\n' ? 0 : font.GlyphIndex(c);
        items_.push_back({c, glyph, c == '\n' ? 0.0f : font.Advance(glyph) * scale});
    }
    if (rightToLeft) {
        ToVisualOrder(font, scale);
    }

    // Greedy line breaking; a line's width is re-measured from its start when
    // it breaks, which keeps kerning across the break out of the sum.
    const bool wrap = settings.wrap == TextWrap::WRAP && settings.box.x > 0.0f;
    const int count = static_cast<int>(items_.size());
    auto close = [&](int begin, int end) {
        int trimmed = end;
        while (trimmed > begin && IsSpace(items_[trimmed - 1].codePoint)) {
            --trimmed;
        }
        lines_.push_back({begin, trimmed, Span(font, scale, begin, trimmed)});
    };
    int begin = 0;
    float width = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Item& item = items_[i];
        if (item.codePoint == '\n') {
            close(begin, i);
            begin = i + 1;
            width = 0.0f;
            continue;
        }
        const float step =
            (i > begin ? font.Kerning(items_[i - 1].glyph, item.glyph) * scale : 0.0f) + item.advance;
        if (wrap && i > begin && !IsSpace(item.codePoint) && width + step > settings.box.x) {
            // Break after the last space run of this line, else before this letter.
            int breakAt = i;
            for (int j = i - 1; j > begin; --j) {
                if (IsSpace(items_[j].codePoint) && !IsSpace(items_[j + 1].codePoint)) {
                    breakAt = j + 1;
                    break;
                }
            }
            close(begin, breakAt);
            begin = breakAt;
            width = Span(font, scale, begin, i + 1);
            continue;
        }
        width += step;
    }
    close(begin, count);

    const float ascent = font.Ascent() * scale;
    const float lines = static_cast<float>(lines_.size());
    height_ = (font.Ascent() - font.Descent()) * scale + (lines - 1) * lineHeight_;
    for (const Line& line : lines_) {
        width_ = std::max(width_, line.width);
    }

    const int row = Row(settings.alignment);
    float top = 0.0f;
    if (row == 1) {
        top = (settings.box.y - height_) * 0.5f;
    } else if (row == 2) {
        top = settings.box.y - height_;
    }
    const int column = Column(settings.alignment);
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float pen = 0.0f;
        if (column == 1) {
            pen = (settings.box.x - line.width) * 0.5f;
        } else if (column == 2) {
            pen = settings.box.x - line.width;
        }
        float baseline = top + ascent + l * lineHeight_;
        if (settings.snap) {
            baseline = std::round(baseline);
        }
        for (int i = line.begin; i < line.end; ++i) {
            if (i > line.begin) {
                pen += font.Kerning(items_[i - 1].glyph, items_[i].glyph) * scale;
            }
            if (!IsSpace(items_[i].codePoint)) {
                glyphs_.push_back({items_[i].glyph, settings.snap ? std::round(pen) : pen, baseline});
            }
            pen += items_[i].advance;
        }
    }
}

float TextLayout::MeasureWidth(const Font& font, std::string_view text, float size) {
    // Measuring is rare (layout code), so a local layout is fine here.
    TextLayout layout;
    Settings settings;
    settings.size = size;
    layout.Build(font, text, settings);
    return layout.Width();
}

} // namespace engine
