#include "engine/storage/InstanceLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

InstanceLock::InstanceLock(const std::string& directory) {
    // A file of its own: locking the store itself would fight SQLite's locks.
    const std::string path = (std::filesystem::path(directory) / "frutty-duel.lock").string();
    // Quietly: a folder that cannot be made is the store's to report.
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    // Nothing is ever read from or written to the lock, so whatever holds its
    // name (a read-only file, even a directory) serves as long as every copy
    // of the game locks that same thing; only a link is not followed, and no
    // open waits on a FIFO.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR)) {
        fd_ = open(path.c_str(), O_RDONLY | flags);
    }
    if (fd_ < 0) {
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0) {
            state_ = State::BROKEN;
            problem_ = path + (S_ISLNK(info.st_mode)
                                   ? " is a symbolic link"
                                   : " cannot be opened (" + std::string(std::strerror(errno)) + ")");
            return;
        }
        Log::Write("storage: cannot make the lock file " + path + " (" + std::strerror(errno) +
                   "); nothing keeps a second copy of the game off this save folder");
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::HELD;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::TAKEN;
    } else {
        state_ = State::BROKEN;
        problem_ = path + " cannot be locked (" + std::strerror(errno) + ")";
    }
    close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

} // namespace engine
