#include "engine/analytics/EventLog.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace engine {

EventLog::~EventLog() {
    Close();
}

bool EventLog::Open(const std::string& path) {
    Close();
    constexpr int flags = O_RDWR | O_APPEND | O_CREAT;
    std::string error;
    fd_ = SafeFile::Open(path, flags, SafeFile::Links::REFUSE, error);
    struct stat info {};
    if (fd_ < 0 && ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // A link, a FIFO or a folder where the events go is a damaged file:
        // set aside (never followed, never deleted) for a fresh one.
        std::string moveError;
        const std::string moved = SafeFile::MoveAside(path, moveError);
        Log::Write("analytics: " + path + " " + error + "; " +
                   (moved.empty() ? "cannot move it aside (" + moveError + ")" : "moved it to " + moved));
        fd_ = moved.empty() ? -1 : SafeFile::Open(path, flags, SafeFile::Links::REFUSE, error);
    }
    if (fd_ < 0) {
        Log::Write("analytics: cannot write " + path + " (it " + error + ")");
        return false;
    }
    path_ = path;
    CutTornTail();
    return true;
}

void EventLog::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void EventLog::CutTornTail() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || info.st_size == 0) {
        return;
    }
    // Back from the end to the last newline; everything after it is a torn line.
    off_t end = info.st_size;
    // Reads blocks from the end, so a long log costs little. With 5000 bytes and the last newline
    // at offset 4500, the first block starts at 904, the match is at i = 3596, and keep becomes
    // 4501, dropping 499 bytes.
    std::vector<char> block(4096);
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(block.size()) ? end - static_cast<off_t>(block.size()) : 0;
        const ssize_t got = ::pread(fd_, block.data(), static_cast<size_t>(end - start), start);
        if (got != end - start) {
            return; // unreadable: leave the file as it is
        }
        for (off_t i = end - start - 1; i >= 0; --i) {
            if (block[static_cast<size_t>(i)] == '\n') {
                const off_t keep = start + i + 1;
                if (keep != info.st_size && ::ftruncate(fd_, keep) == 0) {
                    Log::Write("analytics: cut a torn last line off " + path_);
                }
                return;
            }
        }
        end = start;
    }
    // No newline anywhere: the whole file is one unfinished line.
    if (::ftruncate(fd_, 0) == 0) {
        Log::Write("analytics: cut a torn last line off " + path_);
    }
}

bool EventLog::Append(const std::string& line) {
    if (fd_ < 0) {
        return false;
    }
    struct stat before {};
    bool sized = ::fstat(fd_, &before) == 0;
    if (sized && before.st_nlink == 0) {
        // The file (or its folder) was removed while the game ran: what is
        // written to it now is lost at exit, so start the file again.
        Log::Write("analytics: " + path_ + " was removed while the game ran; starting it again");
        const std::string path = path_;
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        Open(path);
        if (fd_ < 0) {
            return false;
        }
        sized = ::fstat(fd_, &before) == 0;
    }
    const std::string whole = line + '\n';
    ssize_t written;
    do {
        written = ::write(fd_, whole.data(), whole.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(whole.size())) {
        return true;
    }
    Log::Write("analytics: could not write an event to " + path_ +
               (written < 0 ? ": " + std::string(std::strerror(errno)) : ""));
    if (written > 0 && sized) {
        // A short write (a full disk): take the part back off.
        if (::ftruncate(fd_, before.st_size) != 0) {
            Log::Write("analytics: could not cut a partial event off " + path_);
        }
    }
    return false;
}

} // namespace engine
