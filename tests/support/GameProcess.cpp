/*
 * Runs the game binary through a shell pipe, gathering its output until the pipe closes and then
 * its exit code.
 */
#include "tests/support/GameProcess.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace testing_support {

std::string GameProcess::Executable() {
    // Resolved from the running test binary, so the working directory does not matter.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "frutty-duel").string();
}

GameProcess::Result GameProcess::Run(const std::string& arguments, const std::string& environment) {
    const std::string command =
        (environment.empty() ? "" : "env " + environment + " ") + Executable() + " " + arguments + " 2>&1";
    Result run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), n);
    }
    // The pipe is drained first; pclose then waits for the shell, and -1 stands for an abnormal
    // end.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace testing_support
