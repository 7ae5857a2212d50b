#pragma once

#include "engine/replay/Replay.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole replay back and checks all of it before anything plays: a
// file that is not a replay, of another format, damaged anywhere or cut
// short before its first frames gives nothing, and `error` says which in a
// few words. A file its run did not close reads as its whole blocks.
class ReplayReader {
public:
    static std::optional<Replay> Parse(std::string_view bytes, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);
};

} // namespace engine
