#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Per-frame cost of the facility with `range(0)` running float tweens that
// loop forever (so the count stays steady), each writing into its own slot.
void BM_TweensUpdateFloat(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Tweens tweens;
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[i];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * i)
            .SetEase(engine::Ease::OUT_BACK)
            .SetLoops(-1, engine::LoopType::YOYO);
    }
    for (auto _ : state) {
        tweens.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensUpdateFloat)->Arg(1000)->Arg(10000);

// A mixed frame: vector tweens, rotations counting turns, paths and repeating timers.
void BM_TweensUpdateMixed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Tweens tweens;
    std::vector<glm::vec3> positions(count, glm::vec3(0.0f));
    std::vector<glm::quat> rotations(count, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    int fired = 0;
    for (int i = 0; i < count; ++i) {
        glm::vec3* p = &positions[i];
        glm::quat* q = &rotations[i];
        switch (i % 4) {
        case 0:
            tweens.To([p] { return *p; }, [p](const glm::vec3& v) { *p = v; }, glm::vec3(1, 2, 3), 1.0f)
                .SetLoops(-1, engine::LoopType::YOYO);
            break;
        case 1:
            tweens
                .Rotate([q] { return *q; }, [q](const glm::quat& v) { *q = v; }, glm::vec3(0, 360, 0), 2.0f,
                        engine::RotateMode::BEYOND_360)
                .SetLoops(-1);
            break;
        case 2:
            tweens
                .Path([p] { return *p; }, [p](const glm::vec3& v) { *p = v; },
                      {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 2}}, 3.0f)
                .SetLoops(-1, engine::LoopType::YOYO);
            break;
        default:
            tweens.DelayedCall(0.25f, [&fired] { ++fired; }).SetLoops(-1);
            break;
        }
    }
    for (auto _ : state) {
        tweens.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(rotations.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensUpdateMixed)->Arg(1000);

// Creating and finishing short delayed calls every frame: the pool must reach
// a steady size and stop allocating.
void BM_TweensChurn(benchmark::State& state) {
    engine::Tweens tweens;
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            tweens.DelayedCall(FRAME * static_cast<float>(i % 10), [&fired] { ++fired; });
        }
        tweens.Update(FRAME, FRAME);
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TweensChurn);

} // namespace
