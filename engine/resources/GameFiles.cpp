#include "engine/resources/GameFiles.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string LookUpFolder() {
    std::error_code error;
    // The kernel's link to the binary is absolute and survives symlinks to the
    // binary in PATH; argv[0] is neither.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path folder =
        binary.parent_path().parent_path() / "share" / GameFiles::FOLDER_NAME;
    return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

} // namespace

const std::string& GameFiles::Folder() {
    static const std::string folder = LookUpFolder();
    return folder;
}

std::string GameFiles::Find(const std::string& relative) {
    if (Folder().empty()) {
        return {};
    }
    const std::filesystem::path path = std::filesystem::path(Folder()) / relative;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

} // namespace engine
