// Running duels for the frame benchmarks: the built-in player plays. Measured
// with MeasureHeadlessFrames and DUEL_FRAMES, a fresh duel starts every 40 s of
// game time, so every measured frame is a duel frame (throws, hits and the
// victory's effects come round again).
#pragma once

#include "content/GameContent.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bench_support {

// 40 s of game time.
constexpr long DUEL_FRAMES = 2400;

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

} // namespace bench_support
