#include "engine/replay/ReplayWriter.h"

#include "engine/replay/ReplayCodec.h"

namespace engine {

ReplayWriter::ReplayWriter(const ReplayHeader& header, Sink sink) : sink_(std::move(sink)) {
    std::string start(ReplayCodec::MAGIC);
    ReplayCodec::PutU16(start, ReplayCodec::FORMAT);
    Write(start);
    WriteBlock(ReplayCodec::HEADER_BLOCK, ReplayCodec::EncodeHeader(header));
}

ReplayWriter::~ReplayWriter() {
    Finish();
}

void ReplayWriter::Add(const ReplayFrame& frame) {
    if (finished_) {
        return;
    }
    ReplayCodec::EncodeFrame(frame, blockStarted_ ? &last_ : nullptr, pending_);
    blockStarted_ = true;
    // Only what the next frame is compared with; the events are written already.
    last_.delta = frame.delta;
    last_.screen = frame.screen;
    ++frames_;
    if (pending_.size() >= CHUNK_BYTES) {
        FlushFrames();
    }
}

void ReplayWriter::Finish() {
    if (finished_) {
        return;
    }
    FlushFrames();
    std::string end(1, ReplayCodec::END_MARK);
    ReplayCodec::PutU32(end, static_cast<uint32_t>(frames_));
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

void ReplayWriter::WriteBlock(char kind, std::string_view raw) {
    const std::string stored = ReplayCodec::Deflate(raw);
    std::string start(1, kind);
    ReplayCodec::PutU32(start, static_cast<uint32_t>(stored.size()));
    // One piece, so that a sink that writes each piece whole never leaves half a block.
    Write(start + stored);
}

void ReplayWriter::FlushFrames() {
    if (pending_.empty()) {
        return;
    }
    WriteBlock(ReplayCodec::FRAMES_BLOCK, pending_);
    pending_.clear();
    blockStarted_ = false;
}

} // namespace engine
