#include "engine/storage/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

InstanceLock::InstanceLock(const std::string& directory) {
    // A file of its own: locking the store itself would fight SQLite's locks.
    const std::string path = (std::filesystem::path(directory) / "frutty-duel.lock").string();
    // Quietly: a folder that cannot be made is the store's to report.
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::HELD;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::TAKEN : State::UNLOCKED;
    close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

} // namespace engine
