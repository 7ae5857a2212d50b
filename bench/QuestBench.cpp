// CPU cost of a quest run, headless (the runner's physics and steering, the
// road's triggers and spinning coins, the opponents waiting on the pieces,
// tweens, the built-in player): one 1/60 s frame of game time.
#include "QuestRun.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<testing_support::GameHarness> StartRun(uint64_t seed) {
    auto game = std::make_unique<testing_support::GameHarness>(bench_support::FreshQuest(seed));
    bench_support::RunUntilRunning(*game, seed);
    return game;
}

void BM_QuestFrameHeadless(benchmark::State& state) {
    uint64_t seed = 1;
    auto game = StartRun(seed);
    long frames = 0;
    for (auto _ : state) {
        game->Engine().Frame(testing_support::GameHarness::FRAME);
        // A fresh run before the first fight, so the frames stay running frames.
        if (++frames % bench_support::RUNNING_FRAMES == 0) {
            state.PauseTiming();
            game.reset();
            game = StartRun(++seed);
            state.ResumeTiming();
        }
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * testing_support::GameHarness::FRAME,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuestFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
