/*
 * Passes each line to stderr, the log file and the listener in turn, each only if it is in use,
 * from one state shared by the whole program.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    Log::Listener listener;
    ~LogState() {
        if (file) {
            std::fclose(file);
        }
    }
};

LogState& State() {
    // Built on first use, so logging also works while other statics are still being initialised.
    static LogState state;
    return state;
}

} // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    if (!s.quiet) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed per line so that the last lines survive an abort.
        std::fflush(s.file);
    }
    if (s.listener) {
        s.listener(line);
    }
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty()) {
        s.file = std::fopen(path.c_str(), "a");
        if (!s.file) {
            Write("log: cannot open " + path + "; logging to stderr only");
        }
    }
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

} // namespace engine
