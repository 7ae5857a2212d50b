#include "app/StateFolder.h"

#include "app/RunRecorder.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* LOG_FILE = "frutty-duel.log";

// A rename, or across file systems a copy and a removal.
void Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) {
        return;
    }
    if (fs::copy_file(from, to, error)) {
        fs::remove(from, error);
        return;
    }
    engine::Log::Write("app: cannot move " + from.string() + " to " + to.string() + " (" + error.message() +
                       ")");
}

} // namespace

std::string StateFolder::Choose(const std::string& givenDataDirectory) {
    return givenDataDirectory.empty() ? engine::DefaultStateDirectory() : givenDataDirectory;
}

void StateFolder::MoveOldFiles(const std::string& dataDirectory, const std::string& stateDirectory) {
    std::error_code error;
    if (dataDirectory.empty() || fs::equivalent(dataDirectory, stateDirectory, error)) {
        return;
    }
    std::vector<std::string> names = {LOG_FILE, std::string(LOG_FILE) + ".1"};
    for (int number = 1; number <= RunRecorder::FLIGHT_FILES; ++number) {
        names.push_back(fs::path(RunRecorder::FlightFile(dataDirectory, number)).filename().string());
    }
    bool folderMade = false;
    for (const std::string& name : names) {
        const fs::path from = fs::path(dataDirectory) / name;
        const fs::path to = fs::path(stateDirectory) / name;
        // Only regular files: a link planted in the save folder is not carried along.
        if (!fs::is_regular_file(fs::symlink_status(from, error)) ||
            fs::exists(fs::symlink_status(to, error))) {
            continue;
        }
        if (!folderMade && !engine::EnsureDirectory(stateDirectory)) {
            return;
        }
        folderMade = true;
        Move(from, to);
    }
}
