// Frames with a 150-coin claim flight in the air against the same frames
// without it, headless (state.range(0): 0 without, 1 with), over the screens
// of ClaimScreens.h. The main menu's case 2 keeps 150 coin copies standing in
// the flight's layer instead: what the engine costs for that many objects
// before anything moves them.
#include "ClaimScreens.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

using bench_support::CLAIM_PERIOD_FRAMES;

enum Case { NO_FLIGHT, FLIGHT, STANDING_COINS };

const char* Label(Case mode) {
    return mode == FLIGHT ? "150 coins flying" : mode == STANDING_COINS ? "150 coins standing" : "no flight";
}

// Runs the frames of `game`, starting a claim flight with `claim` every
// CLAIM_PERIOD_FRAMES when `mode` asks for one.
void RunFrames(benchmark::State& state, testing_support::GameHarness& game, Case mode, void (*claim)()) {
    int frames = 0;
    for (auto _ : state) {
        if (mode == FLIGHT && frames++ % CLAIM_PERIOD_FRAMES == 0) {
            state.PauseTiming();
            claim();
            state.ResumeTiming();
        }
        game.Engine().Frame(testing_support::GameHarness::FRAME);
    }
    state.SetLabel(Label(mode));
}

void BM_VictoryFrameWithCoinFlight(benchmark::State& state) {
    testing_support::GameHarness game(bench_support::WinningDuel());
    if (!bench_support::ReachVictoryScreen(game)) {
        state.SkipWithError("the duel was not won");
        return;
    }
    RunFrames(state, game, static_cast<Case>(state.range(0)), bench_support::ClaimFromVictoryScreen);
}
BENCHMARK(BM_VictoryFrameWithCoinFlight)->Arg(NO_FLIGHT)->Arg(FLIGHT)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWithCoinFlight(benchmark::State& state) {
    testing_support::GameHarness game(bench_support::MainMenu());
    if (!bench_support::ReachMainMenu(game)) {
        state.SkipWithError("the game did not reach the main menu");
        return;
    }
    const Case mode = static_cast<Case>(state.range(0));
    if (mode == STANDING_COINS) {
        game::UIController& hub = *game::UIController::instance;
        engine::Transform* layer = hub.uiCoinRush ? hub.uiCoinRush->GetTransform().Parent() : nullptr;
        for (int i = 0; i < bench_support::CLAIM_COINS; ++i) {
            game.Engine().world.Spawn(*hub.coinTemplate, layer);
        }
    }
    RunFrames(state, game, mode, bench_support::ClaimOverMainMenu);
}
BENCHMARK(BM_MenuFrameWithCoinFlight)
    ->Arg(NO_FLIGHT)
    ->Arg(FLIGHT)
    ->Arg(STANDING_COINS)
    ->Unit(benchmark::kMicrosecond);

} // namespace
