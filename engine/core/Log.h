#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The plain diagnostic log: one line per call, to stderr and to a log file in
// the data directory once one is set. No levels.
class Log {
public:
    static void Write(std::string_view line);
    // Opens (appends to) the log file; later lines go there too.
    static void SetFile(const std::string& path);
    // Mutes stderr (the file still receives lines), e.g. in tests that expect errors.
    static void SetQuiet(bool quiet);

    // Every line also goes to the listener while one is set (tests read logs through it).
    using Listener = std::function<void(std::string_view)>;
    static void SetListener(Listener listener);
};

} // namespace engine
