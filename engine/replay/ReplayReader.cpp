#include "engine/replay/ReplayReader.h"

#include "engine/core/SafeFile.h"
#include "engine/replay/ReplayCodec.h"

namespace engine {

namespace {

constexpr size_t START_BYTES = ReplayCodec::MAGIC.size() + 2;
// What the check on a block's start covers.
constexpr size_t KIND_AND_SIZE = 1 + 4;

} // namespace

std::optional<Replay> ReplayReader::Parse(std::string_view bytes, std::string& error,
                                          const HeaderCheck& acceptHeader) {
    if (bytes.size() > MAX_FILE_BYTES) {
        error = "too large to be a replay (over " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB)";
        return std::nullopt;
    }
    if (bytes.size() < START_BYTES || bytes.substr(0, ReplayCodec::MAGIC.size()) != ReplayCodec::MAGIC) {
        error = "not a replay file";
        return std::nullopt;
    }
    const uint16_t format =
        static_cast<uint16_t>(static_cast<uint8_t>(bytes[8]) | static_cast<uint8_t>(bytes[9]) << 8);
    if (format != ReplayCodec::FORMAT) {
        error = "a replay of format " + std::to_string(format) + "; this game reads format " +
                std::to_string(ReplayCodec::FORMAT);
        return std::nullopt;
    }
    // Every block is checked before any is trusted. The file may end without
    // its end mark, where the run that wrote it died: then its whole blocks
    // are the recording, and a block the end cuts off is dropped.
    size_t at = START_BYTES;
    std::vector<std::string_view> blocks;
    bool closed = false;
    while (at < bytes.size()) {
        const size_t left = bytes.size() - at;
        const char kind = bytes[at];
        if (kind == ReplayCodec::END_MARK && left >= ReplayCodec::END_BYTES) {
            if (left > ReplayCodec::END_BYTES) {
                error = "damaged (bytes after the end mark)";
                return std::nullopt;
            }
            closed = true;
            break;
        }
        if (left < ReplayCodec::BLOCK_START_BYTES) {
            break;
        }
        if (ReplayCodec::Crc32(0, bytes.substr(at, KIND_AND_SIZE)) !=
                ReplayCodec::GetU32(bytes, at + KIND_AND_SIZE) ||
            (kind != ReplayCodec::HEADER_BLOCK && kind != ReplayCodec::FRAMES_BLOCK) ||
            (kind == ReplayCodec::HEADER_BLOCK) != blocks.empty()) {
            error = "damaged (a broken block start at byte " + std::to_string(at) + ")";
            return std::nullopt;
        }
        const uint32_t size = ReplayCodec::GetU32(bytes, at + 1);
        const size_t body = left - ReplayCodec::BLOCK_START_BYTES;
        if (body < ReplayCodec::BLOCK_CHECK_BYTES || size > body - ReplayCodec::BLOCK_CHECK_BYTES) {
            break;
        }
        const std::string_view stored = bytes.substr(at + ReplayCodec::BLOCK_START_BYTES, size);
        const size_t check = at + ReplayCodec::BLOCK_START_BYTES + size;
        if (ReplayCodec::Crc32(0, stored) != ReplayCodec::GetU32(bytes, check)) {
            error = "damaged (the checksum of block " + std::to_string(blocks.size()) + " does not match)";
            return std::nullopt;
        }
        blocks.push_back(stored);
        at = check + ReplayCodec::BLOCK_CHECK_BYTES;
    }
    if (closed && ReplayCodec::Crc32(0, bytes.substr(0, bytes.size() - 4)) !=
                      ReplayCodec::GetU32(bytes, bytes.size() - 4)) {
        error = "damaged (the checksum does not match)";
        return std::nullopt;
    }
    if (!closed && blocks.size() < 2) {
        error = blocks.empty() ? "cut short inside its header" : "cut short before its first frames";
        return std::nullopt;
    }
    if (blocks.empty()) {
        error = "damaged (no header)";
        return std::nullopt;
    }
    const uint32_t recordedFrames = closed ? ReplayCodec::GetU32(bytes, at + 1) : 0;
    if (recordedFrames > MAX_PLAYBACK_BYTES / (2 * sizeof(ReplayFrame))) {
        error = "too long to play back (" + std::to_string(recordedFrames) + " frames)";
        return std::nullopt;
    }

    Replay replay;
    replay.closed = closed;
    std::optional<std::string> raw = ReplayCodec::Inflate(blocks[0], ReplayCodec::MAX_HEADER_BYTES);
    std::optional<ReplayHeader> header = raw ? ReplayCodec::DecodeHeader(*raw) : std::nullopt;
    if (!header) {
        error = "damaged (the header does not read)";
        return std::nullopt;
    }
    // Before any frame is unpacked: a replay the caller cannot play is not worth the memory.
    if (acceptHeader && !acceptHeader(*header, error)) {
        return std::nullopt;
    }
    replay.header = std::move(*header);
    replay.frames.reserve(recordedFrames);
    size_t budget = MAX_PLAYBACK_BYTES;
    for (size_t i = 1; i < blocks.size(); ++i) {
        raw = ReplayCodec::Inflate(blocks[i], ReplayCodec::MAX_FRAMES_BYTES);
        if (!raw || raw->empty() || !ReplayCodec::DecodeFrames(*raw, replay.frames, budget)) {
            error = budget == 0
                        ? "too long to play back (over " + std::to_string(replay.frames.size()) + " frames)"
                        : "damaged (frame block " + std::to_string(i) + " does not read)";
            return std::nullopt;
        }
    }
    if (closed && replay.frames.size() != recordedFrames) {
        error = "damaged (the frame count does not match)";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> ReplayReader::Load(const std::string& path, std::string& error,
                                         const HeaderCheck& acceptHeader) {
    std::string why;
    const std::optional<std::string> bytes = SafeFile::Read(path, MAX_FILE_BYTES, why);
    if (!bytes) {
        error = "cannot be read (it " + why + ")";
        return std::nullopt;
    }
    return Parse(*bytes, error, acceptHeader);
}

} // namespace engine
