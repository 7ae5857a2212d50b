// The measurement outputs of the executable: trace wall times, the ready
// event, the frame-times file, and the refusal to play unseen.
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::GameProcess;

// Runs the executable and reads the files meant for measuring it: the trace line by line as JSON
// and the frame times as comma-separated cells. Lines and Split do the reading; a file that cannot
// be opened yields no lines, so callers check for that. The other tests cover runs that must be
// refused, with exit code 1 when there is no display and 2 when an output file cannot be written.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    // getline yields nothing after a final comma, so the empty last cell is added by hand:
    // "7,0.1,0.4,MainScene," has five cells, the last one empty when no screen is open.
    if (!line.empty() && line.back() == ',') {
        cells.emplace_back();
    }
    return cells;
}

TEST(MeasurementOutputTest, TraceAndFrameTimesDescribeEveryFrame) {
    testing_support::TempDir dir;
    const GameProcess::Result run =
        GameProcess::Run("--headless --seconds 3 --seed 2 --data-dir " + dir.Path() + " --trace " +
                         dir.File("trace.jsonl") + " --frame-times " + dir.File("frames.csv"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    double lastWall = 0.0;
    bool ready = false;
    for (const std::string& line : Lines(dir.File("trace.jsonl"))) {
        const nlohmann::json event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.contains("wall")) << line;
        // Equal times are allowed, as several events can fall within one reading of the clock.
        EXPECT_GE(event["wall"].get<double>(), lastWall) << "monotonic: " << line;
        lastWall = event["wall"];
        // Checked on the raw line because the parsed object sorts its keys and no longer knows
        // which came first.
        EXPECT_EQ(line.rfind(R"({"t":)", 0), 0u) << "the game time still leads: " << line;
        ready = ready || event["event"] == "ready";
    }
    EXPECT_GT(lastWall, 0.0);
    EXPECT_TRUE(ready) << "the menu's camera settles within 3 s, so a level can be started";

    const std::vector<std::string> frames = Lines(dir.File("frames.csv"));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], "frame,game_time,work_ms,scene,screen");
    // One header line plus 3 x 60 frames.
    EXPECT_EQ(frames.size(), 1u + 180u) << "one line per frame of 3 s at 1/60 s";
    std::set<std::string> scenes, screens;
    double lastTime = -1.0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const std::vector<std::string> cells = Split(frames[i]);
        ASSERT_EQ(cells.size(), 5u) << frames[i];
        EXPECT_EQ(std::stol(cells[0]), static_cast<long>(i - 1));
        EXPECT_GT(std::stod(cells[1]), lastTime);
        lastTime = std::stod(cells[1]);
        EXPECT_GE(std::stod(cells[2]), 0.0);
        scenes.insert(cells[3]);
        screens.insert(cells[4]);
    }
    // The whole set is compared, so an empty or unexpected scene name in any frame fails.
    EXPECT_EQ(scenes, (std::set<std::string>{"LoadingScene", "MainScene"}));
    EXPECT_TRUE(screens.count("UIGdprMenu")) << "a fresh install asks for consent on top of the menu";
}

TEST(MeasurementOutputTest, WithoutADisplayAWindowedRunSaysSoInOneLine) {
    testing_support::TempDir dir;
    // The second argument here holds options of the env command: each -u removes a variable, so
    // the game finds no display even when the tests run on a desktop.
    const GameProcess::Result run = GameProcess::Run("--seconds 1 --data-dir " + dir.Path(),
                                                     "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    // The first line break must also be the last character. Empty output would pass this line, as
    // size() - 1 wraps round to npos, but the check before it rules that out.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
}

TEST(MeasurementOutputTest, UnwritableFrameTimesFileIsABadArgument) {
    testing_support::TempDir dir;
    // The folder in this path does not exist, so the file cannot be created whatever rights the
    // user has.
    const GameProcess::Result run = GameProcess::Run("--headless --seconds 1 --data-dir " + dir.Path() +
                                                     " --frame-times /nonexistent/f.csv");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("frame times"), std::string::npos) << run.output;
}

} // namespace
