// CPU cost of rasterising outlined glyphs, the work a screen's first frame
// does for each new text size: the loading title (190 px, 14 px outline) and a
// banner size (120 px, 11 px outline), all capitals and digits.
//
// And the cost of laying out a screen's texts, which the interface does for
// every text in every frame: short labels, a name, and a paragraph that wraps.
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

void BM_RasterizeOutlinedAlphabet(benchmark::State& state) {
    const auto font = engine::Font::Load(engine::Font::DEFAULT_PATH);
    if (!font) {
        state.SkipWithError("install fonts-dejavu-core");
        return;
    }
    const float scale = font->ScaleForSize(static_cast<float>(state.range(0)));
    const int outline = static_cast<int>(state.range(1));
    engine::Font::Bitmap bitmap;
    for (auto _ : state) {
        for (char32_t c : U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!") {
            font->Rasterize(font->GlyphIndex(c), scale, outline, bitmap);
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
    }
}
BENCHMARK(BM_RasterizeOutlinedAlphabet)
    ->Args({190, 14})
    ->Args({120, 11})
    ->Args({120, 0})
    ->Unit(benchmark::kMillisecond);

// One frame of a screen's texts; range(0) 1 swaps the name for an Arabic one.
void BM_LayoutScreenTexts(benchmark::State& state) {
    const auto font = engine::Font::Load(engine::Font::DEFAULT_PATH);
    if (!font) {
        state.SkipWithError("install fonts-dejavu-core");
        return;
    }
    const std::string_view name =
        state.range(0) ? "\u0633\u0627\u0631\u0629 \u0627\u0644\u0646\u0645\u0631" : "Kiwi Knight";
    const std::array<std::string_view, 6> labels = {"LEVEL 12",        "1250", "VICTORY!",
                                                    "TAP TO CONTINUE", "x3",   name};
    const std::string_view paragraph =
        "Throw the fruit at the right moment: the meter fills and empties, and a "
        "full throw hits twice as hard. Watch the wind before you let go.";
    engine::TextLayout layout;
    engine::TextLayout::Settings label;
    label.size = 48.0f;
    label.box = {400.0f, 60.0f};
    label.alignment = engine::TextAnchor::MIDDLE_CENTER;
    label.snap = true;
    engine::TextLayout::Settings wrapped = label;
    wrapped.size = 28.0f;
    wrapped.box = {520.0f, 300.0f};
    wrapped.wrap = engine::TextWrap::WRAP;
    for (auto _ : state) {
        for (std::string_view text : labels) {
            layout.Build(*font, text, label);
            benchmark::DoNotOptimize(layout.Glyphs().data());
        }
        layout.Build(*font, paragraph, wrapped);
        benchmark::DoNotOptimize(layout.Glyphs().data());
    }
}
BENCHMARK(BM_LayoutScreenTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
