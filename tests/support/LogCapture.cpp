/*
 * Installs itself as the engine-wide log listener and copies each line. The destructor clears the
 * listener instead of restoring an earlier one, so keep only one capture alive at a time.
 */
#include "tests/support/LogCapture.h"

#include "engine/core/Log.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::Log::SetQuiet(true);
    engine::Log::SetListener([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    engine::Log::SetListener(nullptr);
    engine::Log::SetQuiet(false);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace testing_support
