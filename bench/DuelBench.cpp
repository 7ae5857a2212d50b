// CPU cost of a running duel, headless (physics, animation, tweens, the
// built-in player): one 1/60 s frame of game time.
#include "content/GameContent.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<testing_support::GameHarness> StartDuel(uint64_t seed, const testing_support::TempDir& dir) {
    {
        engine::SettingsStore store(dir.Path());
        store.DeleteAll();
        store.SetInt("boss_cooldown", 0);
        store.SetInt("gdpr_shown", 1);
        store.SetInt("tutorial_shown", 1);
    }
    auto game = std::make_unique<testing_support::GameHarness>(
        testing_support::GameHarness::Options{.seed = seed, .dataDirectory = dir.Path()});
    content::AddAutoPlayer(game->Engine(), seed);
    game->RunUntil([&] { return !game->TraceEvents("start").empty(); }, 30.0);
    return game;
}

void BM_DuelFrameHeadless(benchmark::State& state) {
    testing_support::TempDir dir;
    uint64_t seed = 1;
    auto game = StartDuel(seed, dir);
    long frames = 0;
    for (auto _ : state) {
        game->Engine().Frame(testing_support::GameHarness::FRAME);
        // A fresh duel every 40 s of game time, so the frames stay duel frames.
        if (++frames % 2400 == 0) {
            state.PauseTiming();
            game.reset();
            game = StartDuel(++seed, dir);
            state.ResumeTiming();
        }
    }
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * testing_support::GameHarness::FRAME, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuelFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
