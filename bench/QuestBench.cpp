// CPU cost of a quest run, headless (the runner's physics and steering, the
// road's triggers and spinning coins, the opponents waiting on the pieces,
// tweens, the built-in player): one 1/60 s frame of game time, on the way to
// the first fight (kills:0) and on the way on after one and two opponents
// were knocked off the road (kills:1, kills:2), which should cost no more.
// Every coin picked up commits one row to the progress store: with the data
// directory on a disk the real time may include waits for it; TMPDIR=/dev/shm
// shows the frame alone.
#include "HeadlessFrames.h"
#include "QuestRun.h"

#include <stdexcept>

namespace {

void BM_QuestFrameHeadless(benchmark::State& state) {
    const int kills = static_cast<int>(state.range(0));
    bench_support::MeasureHeadlessFrames(
        state,
        [kills](uint64_t seed) {
            // A seed whose player loses before the kills asked for is passed over.
            for (int attempt = 0; attempt < 5; ++attempt) {
                const uint64_t tried = seed + static_cast<uint64_t>(attempt) * 1000003;
                auto game = std::make_unique<testing_support::GameHarness>(bench_support::FreshQuest(tried));
                if (bench_support::RunUntilRunning(*game, tried, kills)) {
                    return game;
                }
            }
            throw std::runtime_error("no quest reached its runner after the kills asked for");
        },
        kills == 0 ? bench_support::RUNNING_FRAMES : bench_support::RUNNING_FRAMES_AFTER_FIGHT);
}
BENCHMARK(BM_QuestFrameHeadless)->ArgName("kills")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
