#include "engine/replay/ReplayReader.h"

#include "engine/replay/ReplayCodec.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr size_t START_BYTES = ReplayCodec::MAGIC.size() + 2;
constexpr size_t BLOCK_START_BYTES = 1 + 4;
constexpr size_t END_BYTES = 1 + 4 + 4;

} // namespace

std::optional<Replay> ReplayReader::Parse(std::string_view bytes, std::string& error) {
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
    // The checksum at the end covers everything before it, so it is checked
    // before any block is trusted.
    size_t at = START_BYTES;
    std::vector<std::string_view> blocks;
    for (;;) {
        if (at == bytes.size()) {
            error = "cut short: the recording did not finish (no end mark)";
            return std::nullopt;
        }
        const char kind = bytes[at];
        if (kind == ReplayCodec::END_MARK) {
            break;
        }
        if ((kind != ReplayCodec::HEADER_BLOCK && kind != ReplayCodec::FRAMES_BLOCK) ||
            (kind == ReplayCodec::HEADER_BLOCK) != blocks.empty()) {
            error = "damaged (an unknown block at byte " + std::to_string(at) + ")";
            return std::nullopt;
        }
        if (bytes.size() - at < BLOCK_START_BYTES) {
            error = "cut short: the recording did not finish (a block is cut off)";
            return std::nullopt;
        }
        const uint32_t size = ReplayCodec::GetU32(bytes, at + 1);
        if (size > bytes.size() - at - BLOCK_START_BYTES) {
            error = "cut short: the recording did not finish (a block is cut off)";
            return std::nullopt;
        }
        blocks.push_back(bytes.substr(at + BLOCK_START_BYTES, size));
        at += BLOCK_START_BYTES + size;
    }
    if (bytes.size() - at != END_BYTES) {
        error = bytes.size() - at < END_BYTES
                    ? "cut short: the recording did not finish (the end mark is cut off)"
                    : "damaged (bytes after the end mark)";
        return std::nullopt;
    }
    if (ReplayCodec::Crc32(0, bytes.substr(0, bytes.size() - 4)) !=
        ReplayCodec::GetU32(bytes, bytes.size() - 4)) {
        error = "damaged (the checksum does not match)";
        return std::nullopt;
    }
    if (blocks.empty()) {
        error = "damaged (no header)";
        return std::nullopt;
    }

    Replay replay;
    std::optional<std::string> raw = ReplayCodec::Inflate(blocks[0]);
    std::optional<ReplayHeader> header = raw ? ReplayCodec::DecodeHeader(*raw) : std::nullopt;
    if (!header) {
        error = "damaged (the header does not read)";
        return std::nullopt;
    }
    replay.header = std::move(*header);
    for (size_t i = 1; i < blocks.size(); ++i) {
        raw = ReplayCodec::Inflate(blocks[i]);
        if (!raw || raw->empty() || !ReplayCodec::DecodeFrames(*raw, replay.frames)) {
            error = "damaged (frame block " + std::to_string(i) + " does not read)";
            return std::nullopt;
        }
    }
    if (replay.frames.size() != ReplayCodec::GetU32(bytes, at + 1)) {
        error = "damaged (the frame count does not match)";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> ReplayReader::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return Parse(bytes.view(), error);
}

} // namespace engine
