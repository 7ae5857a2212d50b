// CPU cost of a UI frame with widgets in flight (the coin and reward
// flights): the engine's frame (tweens included) plus building the
// canvas's draw list, which the renderer would then upload.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiTweens.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// state.range(0): image widgets flying along looping Catmull-Rom paths.
void BM_UiFrameWithFlyingImages(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine({});
    engine.SetScreenSize(1080, 1920);
    engine::SceneObject& canvas = engine.world.Create("Canvas");
    canvas.Add<engine::Canvas>();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& coin = engine.world.Create("Coin", &canvas.GetTransform());
        auto& rect = coin.Add<engine::RectTransform>();
        rect.sizeDelta = {64, 64};
        rect.anchoredPosition = {-400.0f + 5.0f * i, -800.0f};
        auto& image = coin.Add<engine::Image>();
        image.shape = engine::Image::Shape::CIRCLE;
        image.color = {1.0f, 0.8f, 0.1f, 1.0f};
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        engine::UiTweens::MoveAnchoredPath(rect, {{side * 300.0f, 0.0f, 0.0f}, {0.0f, 850.0f, 0.0f}},
                                           0.8f + 0.002f * i, 10)
            .SetEase(engine::Ease::IN_CUBIC)
            .SetLoops(-1, engine::LoopType::YOYO);
    }
    engine::UiBatcher batcher;
    engine::UiDrawList list;
    for (auto _ : state) {
        engine.Frame(FRAME);
        list.Clear();
        batcher.AddWorld(engine.world, 1080, 1920, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.SetLabel(count == 0 ? "none" : "flying");
}
BENCHMARK(BM_UiFrameWithFlyingImages)->Arg(0)->Arg(150)->Unit(benchmark::kMicrosecond);

} // namespace
