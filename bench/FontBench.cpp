// CPU cost of rasterising outlined glyphs, the work a screen's first frame
// does for each new text size: the loading title (190 px, 14 px outline) and a
// banner size (120 px, 11 px outline), all capitals and digits.
#include "engine/ui/Font.h"

#include <benchmark/benchmark.h>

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

} // namespace
