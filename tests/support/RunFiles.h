#pragma once

#include "engine/storage/SettingsStore.h"

#include <string>
#include <vector>

namespace testing_support {

// What a run of the executable leaves behind, read back for comparing two runs.
class RunFiles {
public:
    static std::string Bytes(const std::string& path);
    // The --trace lines as written, each without its "wall" field (the one
    // field that differs between two runs of the same game).
    static std::vector<std::string> TraceWithoutWall(const std::string& path);
    // Every value stored in the save folder.
    static std::vector<engine::SettingsStore::Entry> Stored(const std::string& folder);
};

} // namespace testing_support
