#include "engine/core/Log.h"

#include "engine/core/SafeFile.h"
#include "engine/core/UtcTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace engine {

namespace {

const char* LevelName(Log::Level level) {
    switch (level) {
    case Log::Level::DEBUG:
        return "DEBUG";
    case Log::Level::INFO:
        return "INFO";
    case Log::Level::WARNING:
        return "WARNING";
    case Log::Level::ERROR:
        return "ERROR";
    }
    return "?";
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return; // a full disk costs the log, never the game
        }
        done += static_cast<std::size_t>(written);
    }
}

struct LogState {
    std::string path;
    int fd = -1;
    std::uintmax_t size = 0;
    bool quiet = false;
    Log::Listener listener;

    ~LogState() { Close(); }
    void Close() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    // Empty on success, else why the file is not used.
    std::string Open() {
        // A FIFO named like the log must not hold up the start, nor a
        // symlink send the lines somewhere else.
        std::string error;
        fd = SafeFile::Open(path, O_WRONLY | O_APPEND | O_CREAT, SafeFile::Links::REFUSE, error);
        if (fd < 0) {
            return path + " " + error;
        }
        struct stat info {};
        size = ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
        return {};
    }
    void Rotate() {
        Close();
        std::rename(path.c_str(), (path + ".1").c_str());
        Open();
    }
};

LogState& State() {
    // Built on first use, so logging also works while other statics are still being initialised.
    static LogState state;
    return state;
}

} // namespace

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    if (!s.quiet && level >= Level::WARNING) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (s.fd >= 0) {
        std::string entry = UtcTime::Iso8601Now();
        entry += ' ';
        entry += LevelName(level);
        entry += ' ';
        entry += line;
        entry += '\n';
        if (s.size > 0 && s.size + entry.size() > ROTATE_AT_BYTES) {
            s.Rotate();
        }
        if (s.fd >= 0) {
            WriteAll(s.fd, entry);
            s.size += entry.size();
        }
    }
    if (s.listener) {
        s.listener(line);
    }
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.Close();
    s.path = path;
    if (path.empty()) {
        return;
    }
    if (const std::string problem = s.Open(); !problem.empty()) {
        Write("log: " + problem + "; logging to stderr only");
    }
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

} // namespace engine
