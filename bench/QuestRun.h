// A quest run for the benchmarks: a fresh install's first level, played by
// the built-in player up to the moment the runner sets off.
#pragma once

#include "content/GameContent.h"
#include "tests/support/GameHarness.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace bench_support {

// Frames of a run before the runner meets its first opponents: the frames
// measured are running frames (coins, steering, pieces laid), not a fight.
constexpr int RUNNING_FRAMES = 360;

inline testing_support::GameHarness::Options FreshQuest(uint64_t seed) {
    return {.seed = seed, .progress = {{"gdpr_shown", 1}}};
}

// Plays the game until the runner is on its way; false if it never starts.
inline bool RunUntilRunning(testing_support::GameHarness& game, uint64_t seed) {
    content::AddAutoPlayer(game.Engine(), seed);
    return game.RunUntil(
        [&game] {
            for (const nlohmann::json& e : game.TraceEvents("state")) {
                if (e["state"] == "RUNNING") {
                    return true;
                }
            }
            return false;
        },
        30.0);
}

} // namespace bench_support
