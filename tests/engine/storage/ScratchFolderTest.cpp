#include "engine/storage/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder left by a killed run goes at the next start; one of a process
// that still runs, or of another name, stays.
TEST(ScratchFolderTest, TheNextRunRemovesOnlyWhatDeadProcessesLeft) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    const fs::path temporary = fs::temp_directory_path();
    const std::string prefix = "frutty-scratch-test-" + std::to_string(getpid());
    const fs::path dead = temporary / (prefix + "-" + std::to_string(child) + "-abc");
    const fs::path running = temporary / (prefix + "-" + std::to_string(getppid()) + "-abc");
    const fs::path other = temporary / (prefix + "x-" + std::to_string(child) + "-abc");
    for (const fs::path& folder : {dead, running, other}) {
        fs::create_directories(folder / "inside");
    }

    const std::string made = engine::ScratchFolder::Make(prefix);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(
        fs::path(made).filename().string().starts_with(prefix + "-" + std::to_string(getpid()) + "-"));
    for (const fs::path& folder : {fs::path(made), running, other}) {
        fs::remove_all(folder);
    }
}

} // namespace
