// CPU cost of a quest run, headless (the runner's physics and steering, the
// road's triggers and spinning coins, the opponents waiting on the pieces,
// tweens, the built-in player): one 1/60 s frame of game time. Every coin
// picked up commits one row to the progress store, which waits for the disk
// (synchronous=FULL) about every 17 frames: with the data directory on a disk
// the real time includes those waits; TMPDIR=/dev/shm shows the frame alone.
#include "HeadlessFrames.h"
#include "QuestRun.h"

namespace {

void BM_QuestFrameHeadless(benchmark::State& state) {
    // A fresh run before the first fight, so the frames stay running frames.
    bench_support::MeasureHeadlessFrames(
        state,
        [](uint64_t seed) {
            auto game = std::make_unique<testing_support::GameHarness>(bench_support::FreshQuest(seed));
            bench_support::RunUntilRunning(*game, seed);
            return game;
        },
        bench_support::RUNNING_FRAMES);
}
BENCHMARK(BM_QuestFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
