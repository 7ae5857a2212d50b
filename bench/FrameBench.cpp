// CPU cost of one headless frame of the idle main scene (main menu showing),
// and of an engine with nothing in it, the floor every frame stands on.
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

// state.range(0): 1 boots into a duel, 0 into the fresh-install quest level.
void BM_IdleMainSceneFrame(benchmark::State& state) {
    testing_support::GameHarness::Options options;
    if (state.range(0) == 1) {
        options.progress = {{"boss_cooldown", 0}};
    }
    testing_support::GameHarness game(options);
    game.RunUntilScene("MainScene", 5.0);
    game.RunFor(3.0); // past the start-up tweens, into the idle menu
    for (auto _ : state) {
        game.Engine().Frame(testing_support::GameHarness::FRAME);
    }
    state.SetLabel(state.range(0) == 1 ? "duel" : "quest");
}
BENCHMARK(BM_IdleMainSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The loopback mix, the store, the world's phases and the tweens with nothing to do.
void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::Engine engine({});
    for (auto _ : state) {
        engine.Frame(testing_support::GameHarness::FRAME);
    }
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
