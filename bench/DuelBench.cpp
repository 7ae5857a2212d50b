// CPU cost of a running duel, headless (physics, animation, tweens, the
// built-in player): one 1/60 s frame of game time.
#include "DuelFrames.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DuelFrameHeadless(benchmark::State& state) {
    bench_support::RunDuelFrames(state, [](uint64_t seed) { return bench_support::StartDuel(seed); });
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * testing_support::GameHarness::FRAME,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuelFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
