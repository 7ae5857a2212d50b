#pragma once

#include "engine/replay/Replay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes a replay (the layout is ReplayCodec's) as the run goes. Frames are
// gathered in memory and go out compressed, a block at a time, so a frame
// costs the loop a few bytes of encoding; only every CHUNK_BYTES of frames
// does one frame pay for compressing and writing them.
class ReplayWriter {
public:
    // Takes each piece of the file in order; returns false when it could not
    // keep it, after which nothing more is written.
    using Sink = std::function<bool(std::string_view bytes)>;
    static constexpr size_t CHUNK_BYTES = 32 * 1024;

    // Writes the start of the file and the header at once.
    ReplayWriter(const ReplayHeader& header, Sink sink);
    // Finishes the file.
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Add(const ReplayFrame& frame);
    // Writes the frames still gathered and the end mark; a file without it
    // reads as cut short. Later frames are dropped.
    void Finish();
    // True once the sink refused a piece: the file on its side is incomplete.
    bool Failed() const { return failed_; }
    long Frames() const { return frames_; }

private:
    void Write(std::string_view bytes);
    void WriteBlock(char kind, std::string_view raw);
    void FlushFrames();

    Sink sink_;
    std::string pending_;
    ReplayFrame last_;
    bool blockStarted_ = false;
    long frames_ = 0;
    uint32_t crc_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace engine
