#pragma once

#include <string>

namespace engine {

// A folder of this process under the system's temporary folder, named
// `<prefix>-<pid>-XXXXXX`: a process that is killed cannot remove its own,
// so the next one with the same prefix removes the folders of processes that
// no longer run (and only those, and only its user's).
class ScratchFolder {
public:
    // Removes what dead processes left, then makes a fresh folder; its path,
    // or empty when it cannot be made.
    static std::string Make(const std::string& prefix);
    // Removes the `<prefix>-<pid>-*` folders of the user whose process is gone.
    static void RemoveAbandoned(const std::string& prefix);
};

} // namespace engine
