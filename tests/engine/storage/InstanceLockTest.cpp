/*
 * Checks that a folder's lock has one holder at a time, is freed when that holder is destroyed,
 * and reports a separate state where a file blocks the folder.
 */
#include "engine/storage/InstanceLock.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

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

} // namespace
