#include "engine/storage/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* FOLDER_NAME = "frutty-duel";
constexpr const char* FALLBACK_FOLDER_NAME = "frutty-duel-data";

// A relative base would make the save folder depend on where the game was
// started from, and an empty one would put it at the filesystem root.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0' || !std::filesystem::path(value).is_absolute()) {
        return nullptr;
    }
    return value;
}

// `$<variable>/frutty-duel` when the variable is usable, else
// `$HOME/<underHome>/frutty-duel`; empty when neither is.
std::string UserFolder(const char* variable, const std::filesystem::path& underHome) {
    if (const char* base = AbsoluteEnv(variable)) {
        return (std::filesystem::path(base) / FOLDER_NAME).string();
    }
    if (const char* home = AbsoluteEnv("HOME")) {
        return (std::filesystem::path(home) / underHome / FOLDER_NAME).string();
    }
    return {};
}

} // namespace

std::string DefaultDataDirectory() {
    if (std::string folder = UserFolder("XDG_DATA_HOME", ".local/share"); !folder.empty()) {
        return folder;
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        return FALLBACK_FOLDER_NAME;
    }
    return (current / FALLBACK_FOLDER_NAME).string();
}

std::string DefaultStateDirectory() {
    std::string folder = UserFolder("XDG_STATE_HOME", ".local/state");
    return folder.empty() ? DefaultDataDirectory() : folder;
}

std::string DefaultCacheDirectory() {
    return UserFolder("XDG_CACHE_HOME", ".cache");
}

bool EnsureDirectory(const std::string& path) {
    if (path.empty()) {
        Log::Write("storage: cannot create a directory with an empty path");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // A file in the way is not reported as an error by every standard library, so ask.
    std::error_code statError;
    if (!error && std::filesystem::is_directory(path, statError)) {
        return true;
    }
    Log::Write("storage: cannot create directory " + path + " (" +
               (error ? error.message() : std::string("a file of that name is in the way")) + ")");
    return false;
}

} // namespace engine
