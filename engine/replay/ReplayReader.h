#pragma once

#include "engine/replay/Replay.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole replay back and checks all of it before anything plays: a
// file that is not a replay, of another format, damaged anywhere or cut
// short gives nothing, and `error` says which in a few words.
class ReplayReader {
public:
    static std::optional<Replay> Parse(std::string_view bytes, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);
};

} // namespace engine
