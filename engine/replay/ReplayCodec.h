#pragma once

#include "engine/replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of a replay file. All numbers are little-endian:
//
//   file   = magic "FDREPLAY", u16 format, block..., end
//   block  = u8 kind ('H' the header, once and first; then 'F' frames), u32 size, u32 CRC-32 of
//            the kind and size, a zlib stream of size bytes, u32 CRC-32 of the stream
//   end    = u8 'E', u32 frame count, u32 CRC-32 of every byte of the file before this field
//
// A run that dies never writes its end, so each block checks itself: the
// check on its start tells a block the end of the file cut off (the run
// stopped while writing it) from one whose size is damaged.
//
// Inside the header block: text version, u64 seed, text options, the stored
// values (count, then each key, a type byte 0 integer / 1 text and a zigzag
// number or a text), the files (count, then name and bytes). A text is a
// length and its bytes; counts and lengths are LEB128 numbers.
//
// A frames block holds whole frames: a flags byte, then the float bits of the
// time step when it changed (DELTA), the screen size when it changed (SCREEN),
// the events when there are any (EVENTS). A time step of whole microseconds
// (MICROSECONDS) is stored as their number instead of its float bits. The
// first frame of each block says both, so that each block reads on its own. A headless frame is one byte
// before compression.
class ReplayCodec {
public:
    static constexpr std::string_view MAGIC = "FDREPLAY";
    static constexpr uint16_t FORMAT = 2;
    static constexpr char HEADER_BLOCK = 'H';
    static constexpr char FRAMES_BLOCK = 'F';
    static constexpr char END_MARK = 'E';
    // What a block may unpack to. The header holds the stored progress and
    // the remote configuration (at most 1 MiB); a frames block closes at a
    // few dozen kilobytes. A larger one is damage, or a file made to exhaust
    // the memory of whoever reads it.
    static constexpr size_t MAX_HEADER_BYTES = 4u << 20;
    static constexpr size_t MAX_FRAMES_BYTES = 1u << 20;
    // The game keeps a few dozen values and one file beside its store.
    static constexpr size_t MAX_STORE_ENTRIES = 4096;
    static constexpr size_t MAX_FILES = 16;
    static constexpr size_t BLOCK_START_BYTES = 1 + 4 + 4;
    static constexpr size_t BLOCK_CHECK_BYTES = 4;
    static constexpr size_t END_BYTES = 1 + 4 + 4;

    static std::string EncodeHeader(const ReplayHeader& header);
    static std::optional<ReplayHeader> DecodeHeader(std::string_view bytes);

    // Appends `frame`; `previous` is the frame before it in the same block, if any.
    static void EncodeFrame(const ReplayFrame& frame, const ReplayFrame* previous, std::string& out);
    // Appends the frames of one block to `frames`; false when the bytes are
    // not whole frames, hold a time step no game loop plays (negative, not
    // a number, over Time::MAX_FRAME_DELTA), or would take more than
    // `budget` bytes of memory, which is reduced by what they take (to 0
    // when they would take more).
    static bool DecodeFrames(std::string_view bytes, std::vector<ReplayFrame>& frames, size_t& budget);

    // A whole block of `kind` holding `raw` compressed, ready to be written.
    static std::string EncodeBlock(char kind, std::string_view raw);

    static std::string Deflate(std::string_view bytes);
    // Nothing when the stream is broken, does not end where `bytes` end or
    // inflates past `maxBytes`.
    static std::optional<std::string> Inflate(std::string_view bytes, size_t maxBytes);
    static uint32_t Crc32(uint32_t crc, std::string_view bytes);

    static void PutU16(std::string& out, uint16_t value);
    static void PutU32(std::string& out, uint32_t value);
    static uint32_t GetU32(std::string_view bytes, size_t at);
};

} // namespace engine
