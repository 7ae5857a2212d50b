// CPU cost of a running duel, headless (physics, animation, tweens, the
// built-in player): one 1/60 s frame of game time.
#include "HeadlessFrames.h"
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
    // A fresh duel every 40 s of game time, so the frames stay duel frames.
    bench_support::MeasureHeadlessFrames(state, StartDuel, 2400);
}
BENCHMARK(BM_DuelFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
