#pragma once

#include "engine/replay/Replay.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole replay back and checks all of it before anything plays: a
// file that is not a replay, of another format, damaged anywhere or cut
// short before its first frames gives nothing, and `error` says which in a
// few words. A file its run did not close reads as its whole blocks.
//
// Whatever the bytes, reading them takes a bounded amount of memory: the file
// itself (at most MAX_FILE_BYTES), one unpacked block at a time and the
// frames read so far, which stop at MAX_PLAYBACK_BYTES (about two hours of
// frames at 60 Hz); a longer replay is refused as too long to play back.
class ReplayReader {
public:
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;
    static constexpr size_t MAX_PLAYBACK_BYTES = 32u << 20;

    // Told the header before any frame is unpacked; false (with `error`)
    // refuses the replay there.
    using HeaderCheck = std::function<bool(const ReplayHeader& header, std::string& error)>;

    static std::optional<Replay> Parse(std::string_view bytes, std::string& error,
                                       const HeaderCheck& acceptHeader = nullptr);
    static std::optional<Replay> Load(const std::string& path, std::string& error,
                                      const HeaderCheck& acceptHeader = nullptr);
};

} // namespace engine
