// What the game leaves on the terminal and in its log: warnings only on the
// one, everything with its time and level in the other.
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;
using testing_support::TempDir;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(QuietTerminalTest, AnAutoplayedLevelPrintsNothingAndLogsWithLevels) {
    TempDir dir;
    const GameProcess::Result run =
        GameProcess::Run("--headless --autoplay --levels 1 --seed 5 --data-dir " + dir.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");

    std::istringstream log(Read(fs::path(dir.Path()) / "frutty-duel.log"));
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (DEBUG|INFO|WARNING|ERROR) .+)");
    int lines = 0;
    bool chatterAtDebug = false;
    for (std::string line; std::getline(log, line); ++lines) {
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
        chatterAtDebug = chatterAtDebug || line.ends_with(" DEBUG INITIALIZE ADS");
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(chatterAtDebug);
}

TEST(QuietTerminalTest, TheLogAndRecordingsMoveToTheStateFolder) {
    TempDir home;
    const fs::path data = fs::path(home.Path()) / "data" / "frutty-duel";
    const fs::path state = fs::path(home.Path()) / "state" / "frutty-duel";
    fs::create_directories(data);
    std::ofstream(data / "frutty-duel.log") << "an older version's line\n";
    std::ofstream(data / "last-1.replay") << "an older run";

    const GameProcess::Result run =
        GameProcess::Run("--headless --seconds 1", "HOME=" + home.Path() + " XDG_DATA_HOME=" + home.Path() +
                                                       "/data XDG_STATE_HOME=" + home.Path() + "/state");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(data / "frutty-duel.log"));
    EXPECT_TRUE(Read(state / "frutty-duel.log").starts_with("an older version's line\n"));
    EXPECT_EQ(Read(state / "last-2.replay"), "an older run");
    EXPECT_TRUE(fs::exists(state / "last-1.replay"));
    EXPECT_TRUE(fs::exists(data / "progress.db"));
    EXPECT_FALSE(fs::exists(state / "progress.db"));
}

} // namespace
