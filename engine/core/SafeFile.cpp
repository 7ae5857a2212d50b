#include "engine/core/SafeFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO";
    }
    if (S_ISLNK(mode)) {
        return "is a symbolic link";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket";
    }
    return "is a device, not a regular file";
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

int SafeFile::Open(const std::string& path, int flags, Links links, std::string& error, mode_t mode) {
    // Non-blocking only for the open itself: a FIFO's open would otherwise
    // wait for a writer (or a reader) that never comes.
    const int extra = O_CLOEXEC | O_NONBLOCK | (links == Links::REFUSE ? O_NOFOLLOW : 0);
    int fd;
    do {
        fd = ::open(path.c_str(), flags | extra, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int cause = errno;
        struct stat info {};
        // O_NOFOLLOW reports a link as ELOOP; a FIFO without a reader as ENXIO.
        error = (cause == ELOOP || cause == ENXIO || cause == EISDIR) && ::lstat(path.c_str(), &info) == 0 &&
                        !S_ISREG(info.st_mode)
                    ? KindOf(info.st_mode)
                    : "cannot be opened (" + std::string(std::strerror(cause)) + ")";
        errno = cause;
        return -1;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        error = known ? KindOf(info.st_mode) : "cannot be opened (" + std::string(std::strerror(errno)) + ")";
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> SafeFile::Read(const std::string& path, size_t maxBytes, std::string& error) {
    const int fd = Open(path, O_RDONLY, Links::FOLLOW, error);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && static_cast<uintmax_t>(info.st_size) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    } else if (ok) {
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    // Read to the end rather than to the size stat gave: the file may grow,
    // and the cap holds either way.
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
            ok = false;
        } else if (got == 0) {
            break;
        } else if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            error = "is larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            bytes.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return ok ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

std::string SafeFile::MoveAside(const std::string& path, std::string& error,
                                std::span<const char* const> companions) {
    if (!Exists(path)) {
        error = "there is no file to move";
        return {};
    }
    const std::string base = path + ".broken-" + UtcStamp();
    std::string target = base;
    for (int attempt = 2;; ++attempt) {
        bool taken = Exists(target);
        for (const char* suffix : companions) {
            taken = taken || Exists(target + suffix);
        }
        if (!taken) {
            break;
        }
        target = base + "-" + std::to_string(attempt);
    }

    std::error_code code;
    fs::rename(path, target, code);
    if (code) {
        error = code.message();
        return {};
    }
    for (const char* suffix : companions) {
        const std::string companion = path + suffix;
        if (Exists(companion)) {
            fs::rename(companion, target + suffix, code);
            if (code) {
                Log::Write("storage: cannot move " + companion + " aside (" + code.message() + ")");
            }
        }
    }
    return target;
}

} // namespace engine
