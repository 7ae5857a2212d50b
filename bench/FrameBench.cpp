// CPU cost of one headless frame of the idle main scene (main menu showing).
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IdleMainSceneFrame(benchmark::State& state) {
    testing_support::GameHarness game;
    game.RunUntilScene("MainScene", 5.0);
    game.RunFor(3.0); // past the start-up tweens, into the idle menu
    for (auto _ : state) {
        game.Engine().Frame(testing_support::GameHarness::FRAME);
    }
}
BENCHMARK(BM_IdleMainSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
