// What recording a run costs the frame: the flight recorder runs in every game.
#include "engine/replay/ReplayWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A windowed frame: a step of whole microseconds with the jitter of a real
// clock (a few hundred of them either way), and now and then a tap.
engine::ReplayFrame WindowedFrame(long i) {
    const uint64_t noise = (static_cast<uint64_t>(i) * 6364136223846793005ull + 1442695040888963407ull) >> 33;
    engine::ReplayFrame frame{.delta = static_cast<float>(static_cast<double>(16467 + noise % 400) / 1e6),
                              .screen = {540, 960}};
    if (i % 90 == 0) {
        frame.events = {engine::FingerEvent{engine::FingerEvent::Kind::DOWN, 0, {270.0f, 480.0f + i % 50}},
                        engine::FingerEvent{engine::FingerEvent::Kind::UP, 0, {270.0f, 480.0f + i % 50}}};
    }
    return frame;
}

// A file in the temporary folder, as the flight recorder writes to one in the save folder.
struct ScratchFile {
    std::FILE* file = std::tmpfile();
    ~ScratchFile() { std::fclose(file); }
    int Fd() const { return fileno(file); }
};

// Every frame's share, the compressed blocks and their writes included.
void BM_RecordWindowedFrame(benchmark::State& state) {
    const ScratchFile scratch;
    size_t written = 0;
    const engine::ReplayWriter::Sink file = engine::ReplayWriter::FileSink(scratch.Fd());
    engine::ReplayWriter writer({.gameVersion = "bench", .options = "{}"},
                                [&written, &file](std::string_view bytes) {
                                    written += bytes.size();
                                    return file(bytes);
                                });
    long i = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const engine::ReplayFrame frame = WindowedFrame(i++);
        seconds += frame.delta;
        writer.Add(frame);
    }
    state.counters["file_bytes_per_frame"] = static_cast<double>(written) / static_cast<double>(i);
    state.counters["file_bytes_per_minute"] = static_cast<double>(written) / seconds * 60.0;
}
BENCHMARK(BM_RecordWindowedFrame);

// The one frame in a block's seconds that compresses and writes it: the
// longest a frame waits on recording.
void BM_CloseBlock(benchmark::State& state) {
    const ScratchFile scratch;
    engine::ReplayWriter writer({.gameVersion = "bench", .options = "{}"},
                                engine::ReplayWriter::FileSink(scratch.Fd()));
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (double seconds = 0.0; seconds < engine::ReplayWriter::BLOCK_SECONDS * 0.99;) {
            const engine::ReplayFrame frame = WindowedFrame(i++);
            seconds += frame.delta;
            writer.Add(frame);
        }
        state.ResumeTiming();
        writer.CloseBlock();
    }
}
BENCHMARK(BM_CloseBlock)->Unit(benchmark::kMicrosecond);

} // namespace
