#pragma once

#include "engine/replay/Replay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes a replay (the layout is ReplayCodec's) as the run goes. Frames are
// gathered in memory and go out compressed, a block at a time, so a frame
// costs the loop a few bytes of encoding; only the frame that closes a block
// pays for compressing and writing it. A block closes after BLOCK_SECONDS of
// recorded time (or CHUNK_BYTES of frames, whichever comes first), so a run
// that dies loses at most those last seconds.
class ReplayWriter {
public:
    // Takes each piece of the file in order; returns false when it could not
    // keep it, after which nothing more is written.
    using Sink = std::function<bool(std::string_view bytes)>;
    static constexpr double BLOCK_SECONDS = 2.0;
    static constexpr size_t CHUNK_BYTES = 32 * 1024;

    // Writes each piece to `fd` in one write call. Nothing is synced: the
    // system keeps what was written when the process dies, and the few
    // seconds a power cut may lose are not worth a disk flush a block.
    static Sink FileSink(int fd);

    // Writes the start of the file and the header at once.
    ReplayWriter(const ReplayHeader& header, Sink sink);
    // Finishes the file.
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Add(const ReplayFrame& frame);
    // Writes the frames gathered so far as a block now.
    void CloseBlock();
    // Writes the frames still gathered and the end mark; a file without it
    // reads as one its run did not close. Later frames are dropped.
    void Finish();
    // True once the sink refused a piece: the file on its side is incomplete.
    bool Failed() const { return failed_; }
    long Frames() const { return frames_; }

private:
    void Write(std::string_view bytes);

    Sink sink_;
    std::string pending_;
    double pendingSeconds_ = 0.0;
    ReplayFrame last_;
    long frames_ = 0;
    uint32_t crc_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace engine
