#pragma once

#include <string>

namespace testing_support {

// Runs the real executable (built next to the test binaries) the way a player
// or a script does, with its stdout and stderr together.
class GameProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string output;
    };

    static std::string Executable();
    // `arguments` as on a shell command line; `environment` ("NAME=value ...") goes in front.
    static Result Run(const std::string& arguments, const std::string& environment = "");
};

} // namespace testing_support
