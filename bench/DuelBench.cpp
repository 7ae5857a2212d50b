// CPU cost of a running duel, headless (physics, animation, tweens, the
// built-in player): one 1/60 s frame of game time.
#include "content/GameContent.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<testing_support::GameHarness> StartDuel(uint64_t seed) {
    auto game = std::make_unique<testing_support::GameHarness>(testing_support::GameHarness::Options{
        .seed = seed, .progress = {{"boss_cooldown", 0}, {"gdpr_shown", 1}, {"tutorial_shown", 1}}});
    content::AddAutoPlayer(game->Engine(), seed);
    game->RunUntil([&] { return !game->TraceEvents("start").empty(); }, 30.0);
    return game;
}

void BM_DuelFrameHeadless(benchmark::State& state) {
    uint64_t seed = 1;
    auto game = StartDuel(seed);
    long frames = 0;
    for (auto _ : state) {
        game->Engine().Frame(testing_support::GameHarness::FRAME);
        // A fresh duel every 40 s of game time, so the frames stay duel frames.
        if (++frames % 2400 == 0) {
            state.PauseTiming();
            game.reset();
            game = StartDuel(++seed);
            state.ResumeTiming();
        }
    }
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * testing_support::GameHarness::FRAME, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuelFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
