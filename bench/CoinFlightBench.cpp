// A frame with a 150-coin claim flight in the air against the same frame
// without it, headless (state.range(0): 0 without, 1 with). Case 2 keeps 150
// coin copies standing in the flight's layer instead: what the engine costs
// for that many objects before anything moves them.
#include "engine/core/SceneObject.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

// A new 150-coin claim flight every 2 s of game time.
constexpr int FLIGHT_PERIOD_FRAMES = 120;
constexpr int COINS = 150;

enum Case { NO_FLIGHT, FLIGHT, STANDING_COINS };

void BM_MenuFrameWithCoinFlight(benchmark::State& state) {
    testing_support::GameHarness game({.progress = {{"boss_cooldown", 0}, {"gdpr_shown", 1}}});
    game.RunUntilScene("MainScene", 5.0);
    game.RunFor(3.0);
    const Case mode = static_cast<Case>(state.range(0));
    game::UIController& hub = *game::UIController::instance;
    if (mode == STANDING_COINS) {
        engine::Transform* layer = hub.uiCoinRush ? hub.uiCoinRush->GetTransform().Parent() : nullptr;
        for (int i = 0; i < COINS; ++i) {
            game.Engine().world.Spawn(*hub.coinTemplate, layer);
        }
    }
    int frames = 0;
    for (auto _ : state) {
        // One flight at a time: its coins start within 0.5 s and land by 1.9 s.
        if (mode == FLIGHT && frames++ % FLIGHT_PERIOD_FRAMES == 0) {
            state.PauseTiming();
            hub.ClaimCoins(COINS, {5.4f, 9.6f}, {9.5f, 18.5f});
            state.ResumeTiming();
        }
        game.Engine().Frame(testing_support::GameHarness::FRAME);
    }
    state.SetLabel(mode == FLIGHT           ? "150 coins flying"
                   : mode == STANDING_COINS ? "150 coins standing"
                                            : "no flight");
}
BENCHMARK(BM_MenuFrameWithCoinFlight)
    ->Arg(NO_FLIGHT)
    ->Arg(FLIGHT)
    ->Arg(STANDING_COINS)
    ->Unit(benchmark::kMicrosecond);

} // namespace
