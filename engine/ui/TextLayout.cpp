#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace

// One line of the paragraph, [begin, end) in code points without its
// trailing spaces, shaped on its own: a line that breaks inside a
// right-to-left run turns around within itself.
void TextLayout::AddLine(const Font& font, size_t begin, size_t end, BidiText::Direction direction) {
    while (end > begin && TextShaper::IsSpace(paragraph_[end - 1])) {
        --end;
    }
    const TextShaper::Shaped& line = TextShaper::Shared().Shape(
        font, std::u32string_view(paragraph_).substr(begin, end - begin), direction);
    const int first = static_cast<int>(shaped_.size());
    shaped_.insert(shaped_.end(), line.glyphs.begin(), line.glyphs.end());
    lines_.push_back({first, static_cast<int>(shaped_.size()), line.width});
}

// Greedy breaking on the paragraph's own widths, in stored order.
void TextLayout::BreakParagraph(const Font& font, const Settings& settings) {
    if (settings.wrap != TextWrap::WRAP || settings.box.x <= 0.0f) {
        AddLine(font, 0, paragraph_.size(), BidiText::Direction::AUTO);
        return;
    }
    const TextShaper::Shaped& whole = TextShaper::Shared().Shape(font, paragraph_, BidiText::Direction::AUTO);
    const float room = settings.box.x / settings.size;
    if (whole.width <= room) {
        AddLine(font, 0, paragraph_.size(), BidiText::Direction::AUTO);
        return;
    }
    // Every line keeps the paragraph's direction, even one with no letter of it.
    const BidiText::Direction direction =
        whole.rightToLeft ? BidiText::Direction::RIGHT_TO_LEFT : BidiText::Direction::LEFT_TO_RIGHT;
    advances_ = whole.advances;
    const size_t count = paragraph_.size();
    size_t begin = 0;
    float width = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const bool space = TextShaper::IsSpace(paragraph_[i]);
        // A code point without width continues the cluster before it; nothing breaks there.
        if (i > begin && !space && advances_[i] > 0.0f && width + advances_[i] > room) {
            // Break after the last space run of this line, else before this letter.
            size_t breakAt = i;
            for (size_t j = i - 1; j > begin; --j) {
                if (TextShaper::IsSpace(paragraph_[j]) && !TextShaper::IsSpace(paragraph_[j + 1])) {
                    breakAt = j + 1;
                    break;
                }
            }
            AddLine(font, begin, breakAt, direction);
            begin = breakAt;
            width = 0.0f;
            for (size_t j = begin; j < i; ++j) {
                width += advances_[j];
            }
        }
        width += advances_[i];
    }
    AddLine(font, begin, count, direction);
}

void TextLayout::Build(const Font& font, std::string_view text, const Settings& settings) {
    shaped_.clear();
    lines_.clear();
    glyphs_.clear();
    width_ = height_ = 0.0f;
    const float size = settings.size;
    const float scale = font.ScaleForSize(size);
    lineHeight_ = (font.Ascent() - font.Descent() + font.LineGap()) * scale * settings.lineSpacing;

    paragraph_.clear();
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = Utf8::Next(text, pos);
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            BreakParagraph(font, settings);
            paragraph_.clear();
            continue;
        }
        paragraph_.push_back(c == '\t' ? U' ' : c);
    }
    BreakParagraph(font, settings);

    const float ascent = font.Ascent() * scale;
    const float lines = static_cast<float>(lines_.size());
    height_ = (font.Ascent() - font.Descent()) * scale + (lines - 1) * lineHeight_;
    for (const Line& line : lines_) {
        width_ = std::max(width_, line.width * size);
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
            pen = (settings.box.x - line.width * size) * 0.5f;
        } else if (column == 2) {
            pen = settings.box.x - line.width * size;
        }
        float baseline = top + ascent + l * lineHeight_;
        if (settings.snap) {
            baseline = std::round(baseline);
        }
        for (int i = line.begin; i < line.end; ++i) {
            const TextShaper::Glyph& g = shaped_[i];
            if (!g.blank) {
                const float x = pen + g.x * size;
                // Offsets run y up, the layout y down.
                const float y = baseline - g.y * size;
                glyphs_.push_back(
                    {g.glyph, settings.snap ? std::round(x) : x, settings.snap ? std::round(y) : y, g.font});
            }
            pen += g.advance * size;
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
