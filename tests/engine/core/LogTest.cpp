#include "engine/core/Log.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using engine::Log;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LogFileTest : ::testing::Test {
    TempDir dir;
    std::string path = dir.File("frutty-duel.log");
    ~LogFileTest() override { Log::SetFile(""); }
};

} // namespace

TEST_F(LogFileTest, EveryLineCarriesItsTimeAndLevel) {
    LogCapture quiet;
    Log::SetFile(path);
    Log::Debug("REWARDED READY");
    Log::Info("analytics: remote configuration ready");
    Log::Write("storage: cannot save");
    Log::Error("app: no window");
    Log::SetFile("");
    std::istringstream lines(Read(path));
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (\w+) (.*))");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DEBUG", "REWARDED READY"},
        {"INFO", "analytics: remote configuration ready"},
        {"WARNING", "storage: cannot save"},
        {"ERROR", "app: no window"},
    };
    std::string line;
    for (const auto& [level, text] : expected) {
        ASSERT_TRUE(std::getline(lines, line));
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, stamped)) << line;
        EXPECT_EQ(match[1], level);
        EXPECT_EQ(match[2], text);
    }
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(LogFileTest, RotatesAtTheLimitKeepingOneOldFile) {
    LogCapture quiet;
    Log::SetFile(path);
    const std::string filler(1000, 'x');
    // Three megabytes: the first is dropped, the second is the old file.
    for (int i = 0; i < 3 * 1024; ++i) {
        Log::Debug(std::to_string(i) + " " + filler);
    }
    Log::SetFile("");
    const auto size = std::filesystem::file_size(path);
    const auto oldSize = std::filesystem::file_size(path + ".1");
    EXPECT_LE(size, Log::ROTATE_AT_BYTES);
    EXPECT_LE(oldSize, Log::ROTATE_AT_BYTES);
    EXPECT_GT(oldSize, Log::ROTATE_AT_BYTES - 2000);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    const std::string current = Read(path);
    EXPECT_NE(current.find(" 3071 " + filler), std::string::npos);
    EXPECT_EQ(Read(path + ".1").find(" 0 " + filler), std::string::npos);
}

TEST_F(LogFileTest, ANonRegularFileNamedLikeTheLogIsLeftAlone) {
    const std::string target = dir.File("elsewhere");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"symlink", [&] { std::filesystem::create_symlink(target, path); }},
        // With no reader, a blocking open of a FIFO would hang the start.
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        c.make();
        LogCapture log;
        Log::SetFile(path);
        Log::Write("storage: cannot save");
        Log::SetFile("");
        EXPECT_TRUE(log.Contains("logging to stderr only"));
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}
