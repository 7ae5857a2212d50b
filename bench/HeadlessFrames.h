// Timing headless frames of one kind of level.
#pragma once

#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace bench_support {

// Times one 1/60 s frame of game time per iteration on a game made by
// `start` (seed -> std::unique_ptr<GameHarness>), replaced, untimed, by a
// fresh one every `framesPerGame` frames, so that every frame timed is of
// the kind the game was brought to.
template <class Start> void MeasureHeadlessFrames(benchmark::State& state, Start start, long framesPerGame) {
    uint64_t seed = 1;
    std::unique_ptr<testing_support::GameHarness> game = start(seed);
    long frames = 0;
    for (auto _ : state) {
        game->Engine().Frame(testing_support::GameHarness::FRAME);
        if (++frames % framesPerGame == 0) {
            state.PauseTiming();
            game.reset();
            game = start(++seed);
            state.ResumeTiming();
        }
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * testing_support::GameHarness::FRAME,
                           benchmark::Counter::kIsRate);
}

} // namespace bench_support
