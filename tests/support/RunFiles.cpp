/*
 * Reads files and stored settings back in a form that two runs can be compared by.
 */
#include "tests/support/RunFiles.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace testing_support {

std::string RunFiles::Bytes(const std::string& path) {
    // Binary mode keeps the bytes unchanged; a file that cannot be opened yields an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> RunFiles::TraceWithoutWall(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // The ordered variant keeps the fields in written order, so dump still shows differences
        // in order.
        nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
        event.erase("wall");
        lines.push_back(event.dump());
    }
    return lines;
}

std::vector<engine::SettingsStore::Entry> RunFiles::Stored(const std::string& folder) {
    return engine::SettingsStore(folder).Entries();
}

} // namespace testing_support
