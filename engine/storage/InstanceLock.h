#pragma once

#include <string>

namespace engine {

// Keeps a second copy of the game off a save folder that one is already
// using: an advisory lock on `<directory>/frutty-duel.lock`, held for the
// object's lifetime and released by the system even when the process dies.
// Creates the folder when it is missing.
class InstanceLock {
public:
    enum class State {
        HELD,     // this process owns the folder
        TAKEN,    // another running process owns it
        UNLOCKED, // the lock file cannot be made (an unwritable folder): logged, nothing to guard
        BROKEN,   // something of that name is there that cannot be locked (a link): Problem() says what
    };

    explicit InstanceLock(const std::string& directory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::UNLOCKED;
    std::string problem_;
};

} // namespace engine
