// A quest run for the benchmarks: a fresh install's first level, played by
// the built-in player up to the moment the runner sets off, or sets off again
// after a number of opponents fell.
#pragma once

#include "content/GameContent.h"
#include "tests/support/GameHarness.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace bench_support {

// Frames of a run before the runner meets its first opponents: the frames
// measured are running frames (coins, steering, pieces laid), not a fight.
constexpr int RUNNING_FRAMES = 360;
// Frames of running after a fight: a first level reaches its gate about 4 s
// after its last opponent fell, so the frames measured stay running frames.
constexpr int RUNNING_FRAMES_AFTER_FIGHT = 150;

inline testing_support::GameHarness::Options FreshQuest(uint64_t seed) {
    return {.seed = seed, .progress = {{"gdpr_shown", 1}}};
}

// Plays the game until the runner is on its way after `kills` opponents fell
// (0: the first start); false if that never happens.
inline bool RunUntilRunning(testing_support::GameHarness& game, uint64_t seed, int kills = 0) {
    content::AddAutoPlayer(game.Engine(), seed);
    return game.RunUntil(
        [&game, kills] {
            int deaths = 0;
            for (const nlohmann::json& e : game.TraceEvents()) {
                if (e["event"] == "death" && e["fighter"] == "bot") {
                    ++deaths;
                } else if (e["event"] == "state" && e["state"] == "RUNNING" && deaths >= kills) {
                    return true;
                }
            }
            return false;
        },
        60.0);
}

} // namespace bench_support
