#include "game/ui/SaveNotice.h"

#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::GameHarness;

// A save folder that cannot be made: the game still starts and plays, tells
// the player once, and saves the session when the folder becomes usable.
TEST(SaveNoticeTest, AnUnwritableSaveFolderIsAnnouncedOnceAndSavedWhenItClears) {
    testing_support::TempDir dir;
    const std::string blocked = dir.File("save");
    std::ofstream(blocked) << "a file where the save folder should go";
    testing_support::LogCapture log;
    GameHarness game({.dataDirectory = blocked});
    game.Step();
    auto* notice = game.Find<game::SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->Showing());
    game.RunFor(game::SaveNotice::SHOW_SECONDS + 1.0);
    EXPECT_FALSE(notice->Showing());
    ASSERT_EQ(game.TraceEvents("save_notice").size(), 1u);
    EXPECT_EQ(game.TraceEvents("save_notice")[0]["saving"], false);
    EXPECT_TRUE(game.RunUntilScene("MainScene", 30.0));

    std::filesystem::remove(blocked);
    EXPECT_TRUE(game.Engine().store->Flush());
    game.Step();
    ASSERT_EQ(game.TraceEvents("save_notice").size(), 2u);
    EXPECT_EQ(game.TraceEvents("save_notice")[1]["saving"], true);
    EXPECT_TRUE(std::filesystem::exists(blocked + "/progress.db"));
}

} // namespace
