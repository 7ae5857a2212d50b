// Running duels for the frame benchmarks: the built-in player plays, and a
// fresh duel starts every 40 s of game time, so every measured frame is a
// duel frame (throws, hits and the victory's effects come round again).
#pragma once

#include "content/GameContent.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bench_support {

// A duel from its start, with `progress` stored on top of what makes the level a duel.
inline std::unique_ptr<testing_support::GameHarness>
StartDuel(uint64_t seed, std::vector<std::pair<std::string, int>> progress = {},
          const std::function<void(engine::Engine&)>& prepare = nullptr) {
    progress.insert(progress.begin(), {{"boss_cooldown", 0}, {"gdpr_shown", 1}, {"tutorial_shown", 1}});
    auto game = std::make_unique<testing_support::GameHarness>(
        testing_support::GameHarness::Options{.seed = seed, .progress = progress});
    if (prepare) {
        prepare(game->Engine());
    }
    content::AddAutoPlayer(game->Engine(), seed);
    game->RunUntil([&] { return !game->TraceEvents("start").empty(); }, 30.0);
    return game;
}

// Times one 1/60 s frame per iteration of duels that `start` makes from a seed.
inline void
RunDuelFrames(benchmark::State& state,
              const std::function<std::unique_ptr<testing_support::GameHarness>(uint64_t)>& start) {
    uint64_t seed = 1;
    auto game = start(seed);
    long frames = 0;
    for (auto _ : state) {
        game->Engine().Frame(testing_support::GameHarness::FRAME);
        if (++frames % 2400 == 0) {
            state.PauseTiming();
            game.reset();
            game = start(++seed);
            state.ResumeTiming();
        }
    }
}

} // namespace bench_support
