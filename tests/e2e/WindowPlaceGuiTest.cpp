// The window a player gets: one that fits the display, and the last one again.
#include "tests/support/GameProcess.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using testing_support::GameProcess;
using testing_support::RunFiles;

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string bytes = RunFiles::Bytes(path);
    if (bytes.size() < 24) {
        return {0, 0};
    }
    const auto word = [&bytes](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

TEST(WindowPlaceGuiTest, TheLastWindowComesBackAndAFirstOneFitsTheDisplay) {
    testing_support::TempDir dir;
    const std::string run = "--seconds 1 --data-dir " + dir.Path() + " --screenshot ";

    GameProcess::Result first = GameProcess::Run(run + dir.File("first.png"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json kept = nlohmann::json::parse(RunFiles::Bytes(dir.File("window.json")));
    EXPECT_EQ(PngSize(dir.File("first.png")),
              std::make_pair(kept["width"].get<int>(), kept["height"].get<int>()));
    EXPECT_GE(kept["height"].get<int>(), kept["width"].get<int>()) << "portrait";
    EXPECT_FALSE(kept["fullscreen"].get<bool>());

    std::ofstream(dir.File("window.json")) << R"({"x":0,"y":0,"width":300,"height":400,"fullscreen":false})";
    GameProcess::Result second = GameProcess::Run(run + dir.File("second.png"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(PngSize(dir.File("second.png")), std::make_pair(300, 400));

    std::ofstream(dir.File("window.json")) << "{\"width\":";
    GameProcess::Result third = GameProcess::Run(run + dir.File("third.png"));
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(PngSize(dir.File("third.png")), PngSize(dir.File("first.png"))) << "a damaged file is ignored";
    EXPECT_TRUE(nlohmann::json::parse(RunFiles::Bytes(dir.File("window.json")), nullptr, false).is_object());
}

} // namespace
