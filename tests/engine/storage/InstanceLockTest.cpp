#include "engine/storage/InstanceLock.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::InstanceLock;

TEST(InstanceLockTest, OneHolderPerFolderUntilItLetsGo) {
    testing_support::TempDir dir;
    {
        InstanceLock first(dir.Path());
        EXPECT_EQ(first.GetState(), InstanceLock::State::HELD);
        // A temporary lock is destroyed at the end of its statement, so it cannot get in the way
        // of later checks.
        EXPECT_EQ(InstanceLock(dir.Path()).GetState(), InstanceLock::State::TAKEN);
        testing_support::TempDir other;
        EXPECT_EQ(InstanceLock(other.Path()).GetState(), InstanceLock::State::HELD);
    }
    EXPECT_EQ(InstanceLock(dir.Path()).GetState(), InstanceLock::State::HELD);
    EXPECT_EQ(InstanceLock(dir.File("new/folder")).GetState(), InstanceLock::State::HELD);
    testing_support::TempDir blocked;
    std::ofstream(blocked.File("save")) << "a file where the folder should go";
    EXPECT_EQ(InstanceLock(blocked.File("save")).GetState(), InstanceLock::State::UNLOCKED);
}

// Whatever holds the lock's name, the guard never switches off silently:
// one copy holds the folder and the next is kept off, or both are refused
// with the reason.
TEST(InstanceLockTest, AnOddLockFileStillGuardsTheFolderOrSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const std::string& lock)> make;
        bool guards; // false: refused, with the reason
    };
    const Case cases[] = {
        {"a read-only file",
         [](const std::string& lock) {
             std::ofstream(lock) << "";
             chmod(lock.c_str(), 0444);
         },
         true},
        {"a directory", [](const std::string& lock) { fs::create_directory(lock); }, true},
        {"a FIFO", [](const std::string& lock) { mkfifo(lock.c_str(), 0644); }, true},
        {"a symbolic link", [](const std::string& lock) { fs::create_symlink("/etc/passwd", lock); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        c.make(dir.File("frutty-duel.lock"));
        InstanceLock first(dir.Path());
        if (c.guards) {
            EXPECT_EQ(first.GetState(), InstanceLock::State::HELD);
            EXPECT_EQ(InstanceLock(dir.Path()).GetState(), InstanceLock::State::TAKEN);
        } else {
            EXPECT_EQ(first.GetState(), InstanceLock::State::BROKEN);
            EXPECT_NE(first.Problem().find("frutty-duel.lock is a symbolic link"), std::string::npos)
                << first.Problem();
        }
    }
}

} // namespace
