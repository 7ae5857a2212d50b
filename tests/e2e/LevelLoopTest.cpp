// Level after level played by the built-in player: pay-outs, rewards and
// counters end up in the store exactly as the trace reports them.
#include "content/GameContent.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

struct Totals {
    int coins = 0;
    int levelUps = 0;
    int lastLevel = 1;
    int wins = 0;
    int defeats = 0;
};

// One start of the game, played until the level is over and the main scene reloads.
void PlayOneLevel(const std::string& dir, uint64_t seed, Totals& totals) {
    engine::SettingsStore(dir).SetInt("boss_cooldown", 0);
    testing_support::GameHarness game({.seed = seed, .dataDirectory = dir});
    content::AddAutoPlayer(game.Engine(), seed);
    ASSERT_TRUE(game.RunUntil([&] { return game.TraceEvents("scene").size() >= 3; }, 240.0))
        << "seed " << seed << ": the level ends by loading the main scene again";
    for (const json& e : game.TraceEvents()) {
        const std::string event = e["event"];
        if (event == "payout" || event == "reward") {
            totals.coins += e["coins"].get<int>();
        } else if (event == "levelup") {
            ++totals.levelUps;
            totals.lastLevel = e["level"].get<int>();
        } else if (event == "analytics" && e["type"] == "progression" && e["status"] != "Start") {
            // Not the deaths: a lost duel continued through an advert has two.
            (e["status"] == "Complete" ? totals.wins : totals.defeats) += 1;
        }
    }
}

TEST(LevelLoopTest, FiveLevelsPayIntoTheStoreAsTraced) {
    testing_support::TempDir dir;
    Totals totals;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        PlayOneLevel(dir.Path(), seed * 7, totals);
    }
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("battle_count", -1), 5);
    EXPECT_EQ(totals.wins + totals.defeats, 5);
    EXPECT_EQ(store.GetInt("player_coins", -1), totals.coins);
    EXPECT_EQ(store.GetInt("player_level", 1), totals.lastLevel);
    // Strength rises by 2 on every even level reached.
    int strength = 0;
    for (int level = 2; level <= totals.lastLevel; ++level) {
        strength += level % 2 == 0 ? 2 : 0;
    }
    EXPECT_EQ(store.GetInt("player_strength", -1), strength);
    // Wins never fall more than one behind the battles that came before them.
    const int wins = store.GetInt("win_count", -1);
    EXPECT_GE(wins, totals.wins);
    EXPECT_LE(wins, 5);
}

} // namespace
