// CPU cost of a running duel, headless (physics, animation, tweens, the
// built-in player): one 1/60 s frame of game time.
#include "DuelFrames.h"
#include "HeadlessFrames.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DuelFrameHeadless(benchmark::State& state) {
    bench_support::MeasureHeadlessFrames(
        state, [](uint64_t seed) { return bench_support::StartDuel(seed); }, bench_support::DUEL_FRAMES);
}
BENCHMARK(BM_DuelFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
