// Any bytes as a text to draw (a stored name, a typed value): decoding,
// direction, shaping, font fallback and line breaking never crash, and every
// line and glyph they give is one the batcher can draw.
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::DEFAULT_PATH);
    if (!font || size == 0) {
        return 0;
    }
    // The first byte picks the box width, from one letter wide to a panel.
    engine::TextLayout::Settings settings;
    settings.size = 24.0f;
    settings.box = {8.0f + data[0] * 2.0f, 100.0f};
    settings.wrap = data[0] % 2 ? engine::TextWrap::WRAP : engine::TextWrap::OVERFLOW;
    settings.alignment = static_cast<engine::TextAnchor>(data[0] % 9);
    settings.snap = data[0] % 4 < 2;
    static engine::TextLayout layout;
    layout.Build(*font, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), settings);
    if (layout.LineCount() < 1 || !std::isfinite(layout.Width()) || layout.Width() < 0.0f) {
        std::abort();
    }
    for (const engine::TextLayout::PlacedGlyph& g : layout.Glyphs()) {
        if (!g.font || !std::isfinite(g.x) || !std::isfinite(g.baseline)) {
            std::abort();
        }
    }
    return 0;
}
