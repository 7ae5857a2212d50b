// The level-kind, reward and environment cycles across successive starts.
#include "engine/storage/SettingsStore.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using testing_support::GameHarness;

struct Start {
    std::string kind;
    int environmentIndex;
    bool reward;
};

// Boots the game once on the directory and plays its start-up.
Start StartOnce(const std::string& dir, uint64_t seed) {
    GameHarness game({.seed = seed, .dataDirectory = dir});
    EXPECT_TRUE(game.RunUntilScene("MainScene", 5.0));
    game.RunFor(1.0);
    Start start;
    auto level = game.TraceEvents("level");
    auto environment = game.TraceEvents("environment");
    EXPECT_EQ(level.size(), 1u);
    EXPECT_EQ(environment.size(), 1u);
    start.kind = level.empty() ? "" : level[0]["kind"].get<std::string>();
    start.environmentIndex = environment.empty() ? -1 : environment[0]["index"].get<int>();
    start.reward = false;
    for (const auto& screen : game.TraceEvents("screen")) {
        start.reward |= screen["name"] == "UIReward" && screen["shown"] == true;
    }
    return start;
}

TEST(StartupCycleTest, FreshInstallPlaysThreeQuestsThenADuelAndDuelAndBossAlternate) {
    testing_support::TempDir dir;
    std::vector<Start> starts;
    for (uint64_t seed = 1; seed <= 14; ++seed) {
        starts.push_back(StartOnce(dir.Path(), seed));
    }
    EXPECT_EQ(starts[0].kind, "QUEST");
    EXPECT_EQ(starts[1].kind, "QUEST");
    EXPECT_EQ(starts[2].kind, "QUEST");
    EXPECT_EQ(starts[3].kind, "DUEL");

    // After the first duel: one or two quests, then the other of duel and boss.
    std::string last = "DUEL";
    int questsSince = 0;
    for (size_t i = 4; i < starts.size(); ++i) {
        if (starts[i].kind == "QUEST") {
            ++questsSince;
            EXPECT_LE(questsSince, 2) << "start " << i + 1;
            continue;
        }
        EXPECT_GE(questsSince, 1) << "start " << i + 1;
        EXPECT_NE(starts[i].kind, last) << "duel and boss alternate, start " << i + 1;
        last = starts[i].kind;
        questsSince = 0;
    }

    // Environments: the first for starts 1-2, then each for three starts.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i].environmentIndex, expected[i]) << "start " << i + 1;
    }
    // The reward pop-up first opens at the fourth start, then after three or four starts without it.
    EXPECT_FALSE(starts[0].reward || starts[1].reward || starts[2].reward);
    EXPECT_TRUE(starts[3].reward);
    int lastReward = 3;
    for (size_t i = 4; i < starts.size(); ++i) {
        if (starts[i].reward) {
            const int gap = static_cast<int>(i) - lastReward - 1;
            EXPECT_TRUE(gap == 3 || gap == 4) << "start " << i + 1;
            lastReward = static_cast<int>(i);
        }
    }
    EXPECT_GE(lastReward, 7) << "a second pop-up within fourteen starts";
}

TEST(StartupCycleTest, FourthStartIsADuelWithTheCountersOfTheCycles) {
    testing_support::TempDir dir;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        StartOnce(dir.Path(), seed * 11);
    }
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("last_boss", -1), 0);
    const int boss = store.GetInt("boss_cooldown", -1);
    EXPECT_TRUE(boss == 1 || boss == 2) << boss;
    const int reward = store.GetInt("reward_cooldown", -1);
    EXPECT_TRUE(reward == 3 || reward == 4) << reward;
    EXPECT_EQ(store.GetInt("current_environment", -1), 1);
}

} // namespace
