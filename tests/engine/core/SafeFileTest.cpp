#include "engine/core/SafeFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::SafeFile;

// What a hostile save folder may hold under a file's name. Nothing of it may
// block, and only a regular file (a read may reach one through a link) opens.
TEST(SafeFileTest, OnlyRegularFilesOpenAndNothingBlocks) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path, const testing_support::TempDir& dir)> make;
        bool reads;      // Read follows a link to a regular file
        bool writes;     // Open for writing never follows one
        const char* why; // how a refusal starts ("" for a success)
    };
    const Case cases[] = {
        {"a regular file", [](const std::string& path, auto&) { std::ofstream(path) << "{}"; }, true, true,
         ""},
        {"a directory", [](const std::string& path, auto&) { fs::create_directory(path); }, false, false,
         "is a directory"},
        {"a FIFO without a writer", [](const std::string& path, auto&) { mkfifo(path.c_str(), 0644); }, false,
         false, "is a FIFO"},
        {"a link to a regular file",
         [](const std::string& path, const testing_support::TempDir& dir) {
             std::ofstream(dir.File("target")) << "{}";
             fs::create_symlink(dir.File("target"), path);
         },
         true, false, "is a symbolic link"},
        {"a link to a device", [](const std::string& path, auto&) { fs::create_symlink("/dev/zero", path); },
         false, false, "is a"},
        {"nothing", [](const std::string&, auto&) {}, false, true, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const std::string path = dir.File("remote_config.json");
        c.make(path, dir);
        std::string error;
        const std::optional<std::string> bytes = SafeFile::Read(path, 1024, error);
        EXPECT_EQ(bytes.has_value(), c.reads) << error;
        if (bytes) {
            EXPECT_EQ(*bytes, "{}");
        } else if (c.writes || c.reads) {
            EXPECT_TRUE(error.starts_with("cannot be opened")) << error;
        } else {
            EXPECT_TRUE(error.starts_with(c.why)) << error;
        }
        error.clear();
        const int fd = SafeFile::Open(path, O_WRONLY | O_CREAT | O_APPEND, SafeFile::Links::REFUSE, error);
        EXPECT_EQ(fd >= 0, c.writes) << error;
        if (fd >= 0) {
            EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "blocking again once known to be a regular file";
            close(fd);
        } else {
            EXPECT_TRUE(error.starts_with(c.why)) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(SafeFile::Read("/dev/zero", 1024, error)) << "a device that never ends is not read";
}

TEST(SafeFileTest, AReadStopsAtItsLimit) {
    testing_support::TempDir dir;
    std::ofstream(dir.File("big")) << std::string(2048, 'x');
    std::string error;
    EXPECT_EQ(SafeFile::Read(dir.File("big"), 2048, error)->size(), 2048u);
    EXPECT_FALSE(SafeFile::Read(dir.File("big"), 2047, error));
    EXPECT_EQ(error, "is larger than 2047 bytes");
}

} // namespace
