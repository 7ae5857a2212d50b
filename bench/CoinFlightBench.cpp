// A frame with a 150-coin claim flight in the air against the same frame
// without it, headless (state.range(0): 0 without, 1 with).
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

// A new 150-coin claim flight every 2 s of game time.
constexpr int FLIGHT_PERIOD_FRAMES = 120;

void BM_MenuFrameWithCoinFlight(benchmark::State& state) {
    testing_support::GameHarness game({.progress = {{"boss_cooldown", 0}, {"gdpr_shown", 1}}});
    game.RunUntilScene("MainScene", 5.0);
    game.RunFor(3.0);
    const bool flight = state.range(0) == 1;
    int frames = 0;
    for (auto _ : state) {
        // One flight at a time: its coins start within 0.5 s and land by 1.9 s.
        if (flight && frames++ % FLIGHT_PERIOD_FRAMES == 0) {
            state.PauseTiming();
            game::UIController::instance->ClaimCoins(150, {5.4f, 9.6f}, {9.5f, 18.5f});
            state.ResumeTiming();
        }
        game.Engine().Frame(testing_support::GameHarness::FRAME);
    }
    state.SetLabel(flight ? "150 coins flying" : "no flight");
}
BENCHMARK(BM_MenuFrameWithCoinFlight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
