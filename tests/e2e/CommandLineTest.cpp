// Runs the real executable the way a player or a script does.
#include "engine/storage/InstanceLock.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

using ProcessResult = testing_support::GameProcess::Result;

ProcessResult RunGame(const std::string& arguments) {
    return testing_support::GameProcess::Run(arguments);
}

std::string Headless(const testing_support::TempDir& dir, double seconds = 3) {
    return "--headless --seconds " + std::to_string(seconds) + " --data-dir " + dir.Path();
}

TEST(CommandLineTest, BadArgumentsExitWithCodeTwoAndAClearMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"--no-such-flag", "no-such-flag"},
        {"--seconds -1", "--seconds"},
        {"--seconds soon", "--seconds"},
        {"--window 12by34", "WIDTHxHEIGHT"},
        {"--headless --screenshot out.png", "needs a window"},
        {"--seed", "--seed"},
        {"--seconds nan", "from 0.01 to 1000000"},
        {"--seconds inf", "from 0.01 to 1000000"},
        {"--seconds 1e300", "from 0.01 to 1000000"},
        {"--levels 0", "from 1 to 1000000"},
        {"--levels 99999999999999999999999999999999999999", "99999999999999999999999..."},
        {"--data-dir ''", "--data-dir needs a folder"},
        {"--window 16384x16384", "from 64 to 8192"},
        {"--autoplay --autoplay-skill 1.5", "from 0 to 1"},
        {"--autoplay --autoplay-skill nan", "from 0 to 1"},
        {"--autoplay-skill 0.5", "add --autoplay"},
        {"--replay run.replay --seed 4 --levels 2", "leave out: seed, levels"},
        {"--replay run.replay --record again.replay", "exclude each other"},
    };
    for (auto [arguments, fragment] : cases) {
        ProcessResult run = RunGame(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find(fragment), std::string::npos) << arguments << " said: " << run.output;
    }
    ProcessResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
    EXPECT_NE(help.output.find("--version"), std::string::npos);
}

// The line a bug report quotes, and the one help2man reads for the manual page:
// the program's name, the release number and (built from git) the commit.
TEST(CommandLineTest, VersionPrintsTheReleaseAndTheCommitAndExitsZero) {
    ProcessResult run = RunGame("--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        std::regex_match(run.output, std::regex(R"(frutty-duel \d+\.\d+\.\d+(\+[0-9a-f]{12}(-dirty)?)?\n)")))
        << run.output;
}

TEST(CommandLineTest, HeadlessRunOnAFreshInstallAdvancesTheCycles) {
    testing_support::TempDir dir;
    ProcessResult run = RunGame(Headless(dir));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("gdpr_shown", -1), 1);
    EXPECT_EQ(store.GetInt("boss_cooldown", -1), 2);
    EXPECT_EQ(store.GetInt("reward_cooldown", -1), 2);
    EXPECT_EQ(store.GetInt("environment_cooldown", -1), 1);
}

TEST(CommandLineTest, TraceRecordsSceneLevelEnvironmentAndState) {
    testing_support::TempDir dir;
    ProcessResult run = RunGame(Headless(dir) + " --seed 5 --trace " + dir.File("trace.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream trace(dir.File("trace.jsonl"));
    std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    for (const char* expected :
         {R"("event":"scene","name":"LoadingScene")", R"("event":"scene","name":"MainScene")",
          R"("event":"level","kind":"QUEST")", R"("event":"environment","index":0,"type":"VIOLET_BLUE")",
          R"("event":"state","state":"MAIN_MENU")"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(CommandLineTest, AStoreOfRandomBytesIsMovedAsideAndTheGameStarts) {
    testing_support::TempDir dir;
    {
        std::ofstream garbage(dir.File("progress.db"), std::ios::binary);
        std::mt19937 bytes(3);
        for (int i = 0; i < 64 * 1024; ++i) {
            garbage.put(static_cast<char>(bytes()));
        }
    }
    ProcessResult run = RunGame(Headless(dir, 2));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        keptAside |= entry.path().filename().string().rfind("progress.db.broken", 0) == 0;
    }
    EXPECT_TRUE(keptAside) << "the unreadable store is kept under another name";
    EXPECT_NE(run.output.find("moved"), std::string::npos) << run.output;
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("gdpr_shown", -1), 1) << "a fresh store took over";
}

TEST(CommandLineTest, GarbageCatalogueFallsBackToTheDefaultOne) {
    testing_support::TempDir dir;
    {
        engine::SettingsStore store(dir.Path());
        store.SetString("throwable_data", "{not json at all");
    }
    ProcessResult run = RunGame(Headless(dir, 2));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("failed to load frutty data"), std::string::npos) << run.output;
}

// The way a new player meets the game: three quests, each run to its gate
// (or lost), then the first duel, every level played to its result screen
// and left through its button; the store holds exactly the coins the trace
// says were picked up, paid out and rewarded, less what the built-in player
// spent in the shops between levels.
TEST(CommandLineTest, AFreshInstallPlaysThreeQuestsThenADuelAndKeepsEveryCoin) {
    for (const char* seed : {"3", "8"}) {
        testing_support::TempDir dir;
        ProcessResult run =
            RunGame("--headless --autoplay --levels 4 --seconds 900 --seed " + std::string(seed) +
                    " --data-dir " + dir.Path() + " --trace " + dir.File("trace.jsonl"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream trace(dir.File("trace.jsonl"));
        std::vector<std::string> kinds;
        int results = 0, finishes = 0, coins = 0;
        for (std::string line; std::getline(trace, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            const std::string event = e["event"];
            if (event == "level") {
                kinds.push_back(e["kind"]);
            } else if (event == "screen" && (e["name"] == "UIWin" || e["name"] == "UILose") &&
                       e["shown"] == true) {
                ++results;
            } else if (event == "finish") {
                ++finishes;
            } else if (event == "coin") {
                ++coins;
            } else if (event == "payout" || event == "reward") {
                coins += e["coins"].get<int>();
            } else if (event == "purchase") {
                coins -= e["price"].get<int>();
            }
        }
        // The fifth level has begun loading when the run stops.
        ASSERT_GE(kinds.size(), 4u) << "seed " << seed;
        EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 4),
                  (std::vector<std::string>{"QUEST", "QUEST", "QUEST", "DUEL"}))
            << "seed " << seed;
        EXPECT_EQ(results, 4) << "seed " << seed;
        EXPECT_EQ(finishes, 3) << "seed " << seed << ": a quest has no defeat, every one ends at its gate";
        engine::SettingsStore store(dir.Path());
        EXPECT_EQ(store.GetInt("battle_count", -1), 4) << "seed " << seed;
        EXPECT_EQ(store.GetInt("player_coins", -1), coins) << "seed " << seed;
    }
}

TEST(CommandLineTest, ASecondInstanceOnTheSameFolderSaysSoAndLeavesTheFirstAlone) {
    testing_support::TempDir dir;
    const engine::InstanceLock first(dir.Path());
    ASSERT_EQ(first.GetState(), engine::InstanceLock::State::HELD);
    ProcessResult second = RunGame(Headless(dir, 1));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(dir.File("progress.db"))) << "the second instance touched the store";
}

TEST(CommandLineTest, AnUnwritableSaveFolderStillPlaysAndSaysSo) {
    testing_support::TempDir dir;
    std::ofstream(dir.File("save")) << "a file where the save folder should go";
    ProcessResult run = RunGame(Headless(dir, 2) + "/save");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress is kept in memory"), std::string::npos) << run.output;
}

// A stopped run ends cleanly (exit 0, not killed) with its progress
// committed: the signal comes once the first level has been chosen.
TEST(CommandLineTest, SigtermEndsTheGameAfterCommittingTheStore) {
    testing_support::TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    // Appended piece by piece: GCC 12 at -O3 mistakes `"literal" + std::string&&` for an overlapping copy.
    std::string script = "'";
    script += testing_support::GameProcess::Executable();
    script += "' --headless --data-dir '" + dir.Path() + "' --trace '" + trace +
              "' >/dev/null 2>&1 & pid=$!; for i in $(seq 600); do grep -q '\"level\"' '" + trace +
              "' 2>/dev/null && break; sleep 0.1; done; kill -TERM $pid; wait $pid";
    const int status = std::system(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("boss_cooldown", -1), 2);
}

} // namespace
