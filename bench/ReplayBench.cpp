// What recording a run costs the frame: the flight recorder runs in every game.
#include "engine/replay/ReplayCodec.h"
#include "engine/replay/ReplayWriter.h"

#include <benchmark/benchmark.h>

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

// Every frame's share, the compressed blocks and their writes included.
void BM_RecordWindowedFrame(benchmark::State& state) {
    size_t written = 0;
    engine::ReplayWriter writer({.gameVersion = "bench", .options = "{}"},
                                [&written](std::string_view bytes) {
                                    written += bytes.size();
                                    return true;
                                });
    long i = 0;
    for (auto _ : state) {
        writer.Add(WindowedFrame(i++));
    }
    state.counters["file_bytes_per_frame"] = static_cast<double>(written) / static_cast<double>(i);
}
BENCHMARK(BM_RecordWindowedFrame);

// The one frame in many that compresses a whole block: the longest a frame waits on recording.
void BM_CompressBlock(benchmark::State& state) {
    std::string raw;
    const engine::ReplayFrame* previous = nullptr;
    engine::ReplayFrame last;
    for (long i = 0; raw.size() < engine::ReplayWriter::CHUNK_BYTES; ++i) {
        const engine::ReplayFrame frame = WindowedFrame(i);
        engine::ReplayCodec::EncodeFrame(frame, previous, raw);
        last = frame;
        previous = &last;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ReplayCodec::Deflate(raw));
    }
}
BENCHMARK(BM_CompressBlock)->Unit(benchmark::kMicrosecond);

} // namespace
