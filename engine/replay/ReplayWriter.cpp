/*
 * Streams a replay through a sink while the run goes on. The constructor writes the magic, format
 * and header block, Add gathers encoded frames in pending_ until CloseBlock sends them as one
 * block, and Finish, which the destructor calls too, writes the end mark. Once the sink has
 * failed, nothing more is sent to it.
 */
#include "engine/replay/ReplayWriter.h"

#include "engine/replay/ReplayCodec.h"

#include <cerrno>
#include <unistd.h>

namespace engine {

ReplayWriter::Sink ReplayWriter::FileSink(int fd) {
    return [fd](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) {
                return false;
            }
            // An interrupted write removes nothing and is tried again; a short one goes on with
            // the rest.
            bytes.remove_prefix(written < 0 ? 0 : static_cast<size_t>(written));
        }
        return true;
    };
}

ReplayWriter::ReplayWriter(const ReplayHeader& header, Sink sink) : sink_(std::move(sink)) {
    std::string start(ReplayCodec::MAGIC);
    ReplayCodec::PutU16(start, ReplayCodec::FORMAT);
    Write(start + ReplayCodec::EncodeBlock(ReplayCodec::HEADER_BLOCK, ReplayCodec::EncodeHeader(header)));
}

ReplayWriter::~ReplayWriter() {
    Finish();
}

void ReplayWriter::Add(const ReplayFrame& frame) {
    if (finished_) {
        return;
    }
    // Empty pending_ means a new block, whose first frame must not refer to last_.
    ReplayCodec::EncodeFrame(frame, pending_.empty() ? nullptr : &last_, pending_);
    // Only what the next frame is compared with; the events are written already.
    last_.delta = frame.delta;
    last_.screen = frame.screen;
    ++frames_;
    pendingSeconds_ += frame.delta;
    if (pendingSeconds_ >= BLOCK_SECONDS || pending_.size() >= CHUNK_BYTES) {
        CloseBlock();
    }
}

void ReplayWriter::CloseBlock() {
    if (pending_.empty() || finished_) {
        return;
    }
    // One piece, so that a sink that writes each piece whole never leaves half a block.
    Write(ReplayCodec::EncodeBlock(ReplayCodec::FRAMES_BLOCK, pending_));
    pending_.clear();
    pendingSeconds_ = 0.0;
}

void ReplayWriter::Finish() {
    if (finished_) {
        return;
    }
    CloseBlock();
    std::string end(1, ReplayCodec::END_MARK);
    ReplayCodec::PutU32(end, static_cast<uint32_t>(frames_));
    // The file's check covers the end mark and count but not itself, so it is updated before being
    // appended.
    crc_ = ReplayCodec::Crc32(crc_, end);
    ReplayCodec::PutU32(end, crc_);
    if (!failed_) {
        failed_ = !sink_(end);
    }
    finished_ = true;
}

void ReplayWriter::Write(std::string_view bytes) {
    if (failed_) {
        return;
    }
    crc_ = ReplayCodec::Crc32(crc_, bytes);
    failed_ = !sink_(bytes);
}

} // namespace engine
