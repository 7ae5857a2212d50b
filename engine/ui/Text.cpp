/*
 * Measures text by building a fresh layout on each call; nothing is cached here.
 */
#include "engine/ui/Text.h"

namespace engine {

float Text::PreferredWidth() const {
    const std::shared_ptr<Font> f = ResolvedFont();
    return f ? TextLayout::MeasureWidth(*f, text, fontSize) : 0.0f;
}

float Text::PreferredHeight(float wrapWidth) const {
    const std::shared_ptr<Font> f = ResolvedFont();
    if (!f) {
        return 0.0f;
    }
    TextLayout layout;
    TextLayout::Settings settings;
    settings.size = fontSize;
    settings.lineSpacing = lineSpacing;
    // The box height can be zero: it shifts glyphs vertically but does not enter Height().
    settings.box = {wrapWidth, 0.0f};
    settings.wrap = wrapWidth > 0.0f ? TextWrap::WRAP : TextWrap::OVERFLOW;
    layout.Build(*f, text, settings);
    return layout.Height();
}

} // namespace engine
