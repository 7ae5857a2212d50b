#include "engine/storage/ScratchFolder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

std::string ScratchFolder::Make(const std::string& prefix) {
    RemoveAbandoned(prefix);
    std::error_code error;
    std::string pattern =
        (fs::temp_directory_path(error) / (prefix + "-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (error || !mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

void ScratchFolder::RemoveAbandoned(const std::string& prefix) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    const std::string start = prefix + "-";
    for (fs::directory_iterator it(temporary, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(start)) {
            continue;
        }
        pid_t pid = 0;
        const char* digits = name.data() + start.size();
        const auto [stop, failed] = std::from_chars(digits, name.data() + name.size(), pid);
        struct stat info {};
        if (failed != std::errc() || *stop != '-' || pid <= 0 || lstat(it->path().c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
            continue;
        }
        if (kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

} // namespace engine
