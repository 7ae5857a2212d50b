#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Collects engine log lines for the lifetime of the object and keeps stderr
// quiet, for tests that expect errors.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

private:
    std::vector<std::string> lines_;
};

} // namespace testing_support
