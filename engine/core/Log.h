#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The diagnostic log: one line per call. Warnings and errors also go to
// stderr; every line goes to the log file once one is set, after a UTC time
// stamp and its level. The texts themselves are the callers' own.
class Log {
public:
    enum class Level { DEBUG, INFO, WARNING, ERROR };

    // The log file is moved to PATH.1 (replacing an older one) before it
    // would grow past this many bytes: one old file is kept.
    static constexpr std::uintmax_t ROTATE_AT_BYTES = 1024 * 1024;

    static void Write(Level level, std::string_view line);
    // A warning: something is wrong and the game works around it.
    static void Write(std::string_view line) { Write(Level::WARNING, line); }
    // The game's running commentary (advert states, road names): file only.
    static void Debug(std::string_view line) { Write(Level::DEBUG, line); }
    // Something worth knowing that is not wrong (no remote configuration yet): file only.
    static void Info(std::string_view line) { Write(Level::INFO, line); }
    static void Error(std::string_view line) { Write(Level::ERROR, line); }

    // Opens (appends to) the log file; later lines go there too. A path that
    // names anything but a regular file (a symlink, a FIFO, a folder) is
    // neither followed nor waited on: the log then goes to stderr alone.
    static void SetFile(const std::string& path);
    // Mutes stderr (the file still receives lines), e.g. in tests that expect errors.
    static void SetQuiet(bool quiet);

    // Every line, of any level, also goes to the listener while one is set
    // (tests read logs through it).
    using Listener = std::function<void(std::string_view)>;
    static void SetListener(Listener listener);
};

} // namespace engine
