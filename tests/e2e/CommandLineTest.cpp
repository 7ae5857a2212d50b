// Runs the real executable the way a player or a script does.
#include "engine/storage/InstanceLock.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

using ProcessResult = testing_support::GameProcess::Result;

// Starts the executable as a separate process and judges it from outside: by exit code, by printed
// text, and by the trace and store it leaves in a temporary folder. Tests that need a special
// starting state prepare that folder first, and a store is read only after the process has ended.
// Exit code 2 stands for bad arguments, 1 for a folder already in use, and 0 for a run that could
// go on, even with a damaged or unwritable store.
ProcessResult RunGame(const std::string& arguments) {
    return testing_support::GameProcess::Run(arguments);
}

// The data folder comes last on purpose: callers append further flags, and one appends "/save" to
// reach a path inside the folder.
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
        {"--seconds ''", "--seconds needs a value"},
        {"--levels ''", "--levels needs a value"},
        {"--replay ''", "--replay needs a value"},
        {"--trace ''", "--trace needs a value"},
        {"--record ''", "--record needs a value"},
        {"--seed -1", "--seed wants a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed wants"},
        {"--seed 1000000000000000000000000000", "--seed wants"},
        {"--seed 0x10", "--seed wants"},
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

TEST(CommandLineTest, ATuningFileWithAnUnknownNameOrABadValueExitsWithCodeTwo) {
    const testing_support::TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"baseHp": 12, "coinsPerHat": 3})", "no tuning value is named \"coinsPerHat\""},
        {R"({"int_cooldown": 99999})", "int_cooldown wants a whole number from 0 to 86400; got 99999"},
        {R"({"aimingInterval": "wide"})", "aimingInterval wants a whole number"},
        {"baseHp = 12", "not a JSON object"},
    };
    for (auto [text, fragment] : cases) {
        std::ofstream(dir.File("tuning.json")) << text;
        ProcessResult run = RunGame(Headless(dir) + " --tuning " + dir.File("tuning.json"));
        EXPECT_EQ(run.exitCode, 2) << text;
        EXPECT_NE(run.output.find("--tuning " + dir.File("tuning.json") + ": " + fragment), std::string::npos)
            << text << " said: " << run.output;
    }
    ProcessResult missing = RunGame(Headless(dir) + " --tuning " + dir.File("none.json"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("cannot be opened"), std::string::npos) << missing.output;
    ProcessResult help = RunGame("--help");
    EXPECT_NE(help.output.find("int_cooldown         whole 0 to 86400"), std::string::npos) << help.output;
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
    // Opened once the process is gone, so it shows what reached the disk. The fallback of -1 is
    // returned for a missing key and cannot pass for one of the expected values.
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("gdpr_shown", -1), 1);
    // No one plays during these 3 s, so the cooldowns have to move when a level is chosen, not
    // when it is finished.
    EXPECT_EQ(store.GetInt("boss_cooldown", -1), 2);
    EXPECT_EQ(store.GetInt("reward_cooldown", -1), 2);
    EXPECT_EQ(store.GetInt("environment_cooldown", -1), 1);
}

TEST(CommandLineTest, TraceRecordsSceneLevelEnvironmentAndState) {
    testing_support::TempDir dir;
    ProcessResult run = RunGame(Headless(dir) + " --seed 5 --trace " + dir.File("trace.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream trace(dir.File("trace.jsonl"));
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    // These are compared as raw text, so the order of the keys and the lack of spaces in the trace
    // are part of what is checked.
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
        // The inner block closes the file, which flushes it, before the game is started on it.
        std::ofstream garbage(dir.File("progress.db"), std::ios::binary);
        // A fixed seed gives the same 64 KiB on each run, so a failure can be repeated.
        std::mt19937 bytes(3);
        for (int i = 0; i < 64 * 1024; ++i) {
            garbage.put(static_cast<char>(bytes()));
        }
    }
    ProcessResult run = RunGame(Headless(dir, 2));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        // rfind with position 0 tests for a prefix, which leaves the game free to add a suffix to
        // the name.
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
        // The store goes out of scope before the game starts, so the two never have it open
        // together.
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
        // The run is meant to stop after four levels; 900 s is only the upper limit should one of
        // them not end.
        ProcessResult run =
            RunGame("--headless --autoplay --levels 4 --seconds 900 --seed " + std::string(seed) +
                    " --data-dir " + dir.Path() + " --trace " + dir.File("trace.jsonl"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream trace(dir.File("trace.jsonl"));
        std::vector<std::string> kinds;
        // coins is the balance the store should end with, counted from 0: 12 coin events, a payout
        // of 50 and a purchase at 40 would make 22.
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
        // The check on the size above must stay an ASSERT: with fewer than four levels, begin() +
        // 4 would point past the end.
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
    // Held by the test process until the end of the test, so the started game meets a folder that
    // is in use.
    const engine::InstanceLock first(dir.Path());
    ASSERT_EQ(first.GetState(), engine::InstanceLock::State::HELD);
    ProcessResult second = RunGame(Headless(dir, 1));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    // Taking the lock must come before opening the store, or the second process would have created
    // this file by now.
    EXPECT_FALSE(fs::exists(dir.File("progress.db"))) << "the second instance touched the store";
}

TEST(CommandLineTest, AnUnwritableSaveFolderStillPlaysAndSaysSo) {
    testing_support::TempDir dir;
    // A plain file in the way makes the folder impossible to create for any user, while removed
    // write permission would not stop root. The temporary stream closes at the end of this
    // statement.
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
    // The shell starts the game in the background, looks for a level in the trace up to 600 times,
    // 0.1 s apart, and then sends the signal. `wait` comes last so that the shell exits with the
    // game's own code; a game killed by the signal would give 128 + 15 = 143.
    script += "' --headless --data-dir '" + dir.Path() + "' --trace '" + trace +
              "' >/dev/null 2>&1 & pid=$!; for i in $(seq 600); do grep -q '\"level\"' '" + trace +
              "' 2>/dev/null && break; sleep 0.1; done; kill -TERM $pid; wait $pid";
    // system() returns a wait status, not an exit code, so it has to be taken apart with the W
    // macros.
    const int status = std::system(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("boss_cooldown", -1), 2);
}

// A file the run was asked to write but could not write whole fails the
// run: a script must not take a cut-off trace for the whole one.
TEST(CommandLineTest, AnOutputThatCannotBeWrittenFailsTheRunAndSaysWhich) {
    for (const char* option : {"--trace", "--frame-times", "--audio-out"}) {
        testing_support::TempDir dir;
        ProcessResult run = RunGame(Headless(dir, 1) + " " + option + " /dev/full");
        EXPECT_EQ(run.exitCode, 1) << option << ": " << run.output;
        EXPECT_NE(run.output.find("could not write all of /dev/full"), std::string::npos)
            << option << ": " << run.output;
    }
}

// Whatever holds the lock file's name, two copies never share a folder: a
// directory there still lets one run, and a link there refuses both, saying why.
TEST(CommandLineTest, AnOddLockFileStillKeepsASecondCopyOff) {
    testing_support::TempDir dir;
    fs::create_directory(dir.File("frutty-duel.lock"));
    {
        const engine::InstanceLock first(dir.Path());
        ASSERT_EQ(first.GetState(), engine::InstanceLock::State::HELD);
        ProcessResult second = RunGame(Headless(dir, 1));
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    }
    testing_support::TempDir linked;
    fs::create_symlink(linked.File("elsewhere"), linked.File("frutty-duel.lock"));
    ProcessResult refused = RunGame(Headless(linked, 1));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("frutty-duel.lock is a symbolic link"), std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(linked.File("elsewhere")));
}

// A stop that comes while the game still starts up ends it cleanly too.
TEST(CommandLineTest, SigtermDuringStartUpEndsTheGameCleanly) {
    testing_support::TempDir dir;
    std::string script = "'";
    script += testing_support::GameProcess::Executable();
    // The signal goes in as soon as the game has taken its save folder, deep
    // in start-up; a fixed delay would land before main() on a slow machine
    // (the sanitizer build takes longer than that just to load).
    script += "' --headless --data-dir '" + dir.Path() +
              "' >/dev/null 2>&1 & pid=$!; for i in $(seq 1000); do [ -e '" + dir.File("frutty-duel.lock") +
              "' ] && break; sleep 0.01; done; kill -TERM $pid; wait $pid";
    const int status = std::system(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The save folder removed while the game plays: the player is told, the log
// says so, the folder is made again and everything of the run is saved.
TEST(CommandLineTest, ASaveFolderRemovedWhileTheGamePlaysIsMadeAgainWithEverything) {
    testing_support::TempDir dir;
    const std::string save = dir.File("save");
    const std::string trace = dir.File("trace.jsonl");
    std::string script = "'";
    script += testing_support::GameProcess::Executable();
    script += "' --headless --autoplay --seed 3 --levels 6 --data-dir '" + save + "' --trace '" + trace +
              "' >'" + dir.File("out.txt") +
              "' 2>&1 & pid=$!; for i in $(seq 3000); do grep -q '\"level\"' '" + trace +
              "' 2>/dev/null && break; sleep 0.02; done; rm -rf '" + save + "'; wait $pid";
    const int status = std::system(script.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string output = testing_support::RunFiles::Bytes(dir.File("out.txt"));
    EXPECT_NE(output.find("was removed or moved while the game ran"), std::string::npos) << output;
    const std::string traced = testing_support::RunFiles::Bytes(trace);
    EXPECT_NE(traced.find(R"("event":"save_notice","saving":false)"), std::string::npos);
    engine::SettingsStore store(save);
    EXPECT_EQ(store.GetInt("battle_count", -1), 6);
}

// Another program holding the store when the game starts (for a second and
// a half here) costs a wait at start, not the progress: the run starts from
// what was saved and saves what it plays.
TEST(CommandLineTest, AStoreHeldAtStartIsWaitedForAndNothingIsLost) {
    testing_support::TempDir dir;
    {
        engine::SettingsStore store(dir.Path());
        store.SetInt("battle_count", 3);
        store.SetInt("player_coins", 66);
    }
    auto other = storage_test::HoldExclusively(dir.File("progress.db"));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.reset();
    });
    ProcessResult run = RunGame("--headless --autoplay --seed 3 --levels 1 --data-dir " + dir.Path());
    release.join();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("battle_count", -1), 4) << run.output;
    EXPECT_GE(store.GetInt("player_coins", -1), 66);
}

} // namespace
