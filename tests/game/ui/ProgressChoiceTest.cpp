#include "game/ui/ProgressChoice.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/data/Var.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::GameHarness;

// Another program held the store for longer than the start waits: the run
// starts on a fresh progress and saves nothing. Once the store reads, the
// player is shown both and keeps the one tapped; the other is gone.
TEST(ProgressChoiceTest, ProgressFoundLateIsOfferedBesideTheRunsAndTheTappedOneIsKept) {
    for (const int button : {0, 1}) {
        SCOPED_TRACE(button == 0 ? "keep the saved progress" : "keep this run's");
        testing_support::TempDir dir;
        {
            engine::SettingsStore saved(dir.Path());
            saved.SetInt("player_level", 4);
            saved.SetInt("player_coins", 66);
        }
        auto other = storage_test::HoldExclusively(dir.File("progress.db"));
        testing_support::LogCapture log;
        GameHarness game({.dataDirectory = dir.Path()});
        ASSERT_TRUE(game.RunUntilScene("MainScene", 30.0));
        EXPECT_EQ(game::Var::GetPlayerLevel(), 1);
        game::Var::AddPlayerCoins(10);
        auto* choice = game.Find<game::ProgressChoice>();
        ASSERT_NE(choice, nullptr);
        EXPECT_FALSE(choice->Showing());

        other.reset();
        ASSERT_TRUE(game.RunUntil([choice] { return choice->Showing(); }, 3.0));
        EXPECT_TRUE(game.Engine().store->SavingBlocked()) << "nothing is saved before the choice";
        // A tap on the panel reaches nothing under it: not the privacy notice's ACCEPT.
        const size_t screensBefore = game.TraceEvents("screen").size();
        engine::SceneObject* accept = game.Engine().world.FindByName("AcceptButton");
        ASSERT_NE(accept, nullptr);
        game.Click(*accept->Get<engine::Button>());
        game.RunFor(0.5);
        EXPECT_EQ(game.TraceEvents("screen").size(), screensBefore);
        EXPECT_TRUE(choice->Showing());
        const engine::ScreenRect rect =
            game::ProgressChoice::Button(button, static_cast<float>(game.Engine().ScreenWidth()),
                                         static_cast<float>(game.Engine().ScreenHeight()));
        game.TapAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
        game.RunFor(2.0);
        EXPECT_FALSE(choice->Showing());
        EXPECT_FALSE(game.Engine().store->SavingBlocked());
        ASSERT_EQ(game.TraceEvents("progress_choice").size(), 1u);
        if (button == 1) {
            EXPECT_EQ(game.TraceEvents("screen").size(), screensBefore)
                << "the answer reached the notice too";
        }

        const int level = button == 0 ? 4 : 1;
        const int coins = button == 0 ? 66 : 10;
        EXPECT_EQ(game::Var::GetPlayerLevel(), level);
        EXPECT_EQ(game::Var::GetPlayerCoins(), coins);
        game.Engine().store->Flush();
        EXPECT_EQ(storage_test::RawDb(dir.File("progress.db"))
                      .Text("SELECT value FROM prefs WHERE key = 'player_coins'"),
                  std::to_string(coins));
    }
}

} // namespace
