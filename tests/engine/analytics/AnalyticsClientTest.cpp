#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Trace.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine {
namespace {

using Status = AnalyticsClient::ProgressionStatus;
constexpr float FRAME = 1.0f / 60.0f;

class AnalyticsClientTest : public ::testing::Test {
protected:
    AnalyticsClientTest() {
        // The constructor body runs after all members are built, so the listener may push into
        // traced although that is declared last.
        trace.SetListener([this](const nlohmann::json& line) { traced.push_back(line); });
        client.SetDataDirectory(dir.Path());
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the client opens the file.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir.File(name)) << text;
    }
    // A file that does not exist reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream file(dir.File(name));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // getline drops the newline and also returns an unterminated tail as a line, so a test that
    // cares about the final newline must look at Read instead.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        std::istringstream text(Read("analytics.jsonl"));
        for (std::string line; std::getline(text, line);) {
            out.push_back(line);
        }
        return out;
    }
    testing_support::TempDir dir;
    Trace trace;
    AnalyticsClient client{trace};
    std::vector<nlohmann::json> traced;
};

TEST_F(AnalyticsClientTest, EachEventIsOneLineInTheFixedFormatAndIsTraced) {
    client.Initialize();
    client.SendProgressionEvent(Status::START, "4");
    client.SendProgressionEvent(Status::COMPLETE, "4");
    client.SendProgressionEvent(Status::FAIL, "5");
    client.SendDesignEvent("Win Ratio", 75.0f);
    client.SendDesignEvent("Half", 0.5f);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    // regex_match covers the whole line, so head plus the rest pins the field order and rules out
    // extra fields.
    const std::string head =
        R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","session":")" + client.Session() + "\",";
    EXPECT_TRUE(std::regex_match(lines[0],
                                 std::regex(head + R"("type":"progression","status":"Start","level":"4"\})")))
        << lines[0];
    EXPECT_TRUE(std::regex_search(lines[1], std::regex(R"("status":"Complete","level":"4"\}$)"))) << lines[1];
    EXPECT_TRUE(std::regex_search(lines[2], std::regex(R"("status":"Fail","level":"5"\}$)"))) << lines[2];
    EXPECT_TRUE(
        std::regex_match(lines[3], std::regex(head + R"("type":"design","name":"Win Ratio","value":75\})")))
        << lines[3];
    EXPECT_TRUE(std::regex_search(lines[4], std::regex(R"("value":0\.5\}$)"))) << lines[4];

    ASSERT_EQ(traced.size(), 5u);
    // The trace copy carries "t" and "event" where the file line carries "time" and "session".
    // With those removed the two must be equal; the JSON comparison ignores key order.
    for (size_t i = 0; i < lines.size(); ++i) {
        nlohmann::json mirrored = traced[i];
        EXPECT_EQ(mirrored["event"], "analytics");
        mirrored.erase("t");
        mirrored.erase("event");
        nlohmann::json line = nlohmann::json::parse(lines[i]);
        line.erase("time");
        line.erase("session");
        EXPECT_EQ(mirrored, line);
    }
}

TEST_F(AnalyticsClientTest, ATornLastLineIsCutOffAndLaterLinesAreWhole) {
    // As a power cut would leave it: a whole line, then half of one.
    Write("analytics.jsonl", "{\"type\":\"design\",\"name\":\"a\",\"value\":1}\n{\"time\":\"2026-");
    testing_support::LogCapture log;
    client.Initialize();
    client.SendDesignEvent("b", 2.0f);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // If the fragment stayed, "b" would be glued to it: still two lines, but the second would not
    // parse.
    for (const std::string& line : lines) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    EXPECT_TRUE(log.Contains("torn"));
    EXPECT_EQ(Read("analytics.jsonl").back(), '\n');
}

TEST_F(AnalyticsClientTest, EventsBeforeInitializeAreDropped) {
    testing_support::LogCapture log;
    client.SendDesignEvent("early", 1.0f);
    EXPECT_TRUE(log.Contains("before Initialize"));
    // Initializing after the early event shows that it was not queued for later writing.
    client.Initialize();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsClientTest, RemoteValuesAreReadFromTheFileAndReportedReadyAfterTheDelay) {
    // cooldown is what GetRemoteValue must return when asked with the default "50"; a null logged
    // means the log is not checked.
    const struct {
        const char* name;
        const char* file; // nullptr: no file
        const char* cooldown;
        const char* logged;
    } cases[] = {
        {"text values", R"({"int_cooldown":"5","test_enabled":"1"})", "5", nullptr},
        {"a bare number reads as its text", R"({"int_cooldown":7})", "7", nullptr},
        {"no file", nullptr, "50", "no remote configuration"},
        {"not JSON", "{int_cooldown", "50", "not a JSON object"},
        {"not an object", R"(["5"])", "50", "not a JSON object"},
        {"a value that is no text", R"({"int_cooldown":["5"]})", "50", "keeps its default"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir folder;
        if (c.file) {
            std::ofstream(folder.File("remote_config.json")) << c.file;
        }
        AnalyticsClient remote{trace};
        remote.SetDataDirectory(folder.Path());
        int reports = 0;
        // Subscribing before Initialize means that a report made too early would be counted as
        // well.
        remote.remoteConfigUpdated.Add([&] { ++reports; });
        testing_support::LogCapture log;
        remote.Initialize();
        EXPECT_FALSE(remote.IsRemoteConfigReady()) << c.name;
        float waited = 0.0f;
        // 300 frames are 5 seconds, so the delay must be shorter than that. The frames after the
        // report would reveal a second one. The reporting frame itself is not added to waited,
        // hence the tolerance of one frame below.
        for (int i = 0; i < 300; ++i) {
            remote.Update(FRAME);
            waited += reports == 0 ? FRAME : 0.0f;
        }
        EXPECT_EQ(reports, 1) << c.name << ": reported once";
        EXPECT_NEAR(waited, remote.settings.remoteConfigDelay, FRAME + 1e-4f) << c.name;
        EXPECT_EQ(remote.GetRemoteValue("int_cooldown", "50"), c.cooldown) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
    }
}

// What a hostile save folder may hold under the configuration's name:
// none of it blocks, aborts or is read whole; the defaults hold, with one line.
TEST_F(AnalyticsClientTest, ARemoteConfigurationThatIsNoSmallFileKeepsTheDefaults) {
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* logged;
    } cases[] = {
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is a directory"},
        {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0644); }, "is a FIFO"},
        {"a link to a device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"over a megabyte",
         [](const std::string& path) {
             std::ofstream(path) << R"({"int_cooldown":")"
                                 << std::string(AnalyticsClient::MAX_REMOTE_CONFIG_BYTES, '5') << R"("})";
         },
         "larger than"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir folder;
        c.make(folder.File("remote_config.json"));
        AnalyticsClient remote{trace};
        remote.SetDataDirectory(folder.Path());
        testing_support::LogCapture log;
        remote.Initialize();
        EXPECT_EQ(remote.GetRemoteValue("int_cooldown", "50"), "50") << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
    }
}

// The event file is the game's own: a link or a FIFO in its place is set
// aside (never written through, never waited on), and a file removed while
// the game runs is started again rather than written into the void.
TEST_F(AnalyticsClientTest, TheEventFileIsNeverAnythingButARegularFileOfTheSaveFolder) {
    testing_support::TempDir folder;
    std::ofstream(folder.File("elsewhere")) << "precious\n";
    std::filesystem::create_symlink(folder.File("elsewhere"), folder.File("analytics.jsonl"));
    EventLog events;
    testing_support::LogCapture log;
    ASSERT_TRUE(events.Open(folder.File("analytics.jsonl")));
    EXPECT_TRUE(log.Contains("is a symbolic link"));
    EXPECT_TRUE(events.Append("{}"));
    std::ifstream elsewhere(folder.File("elsewhere"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(elsewhere), {}), "precious\n");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.File("analytics.jsonl"))));

    std::filesystem::remove(folder.File("analytics.jsonl"));
    EXPECT_TRUE(events.Append("{\"after\":1}"));
    std::ifstream again(folder.File("analytics.jsonl"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "{\"after\":1}\n");

    EventLog fifo;
    mkfifo(folder.File("fifo.jsonl").c_str(), 0644);
    EXPECT_TRUE(fifo.Open(folder.File("fifo.jsonl")));
    EXPECT_TRUE(log.Contains("is a FIFO"));
}

} // namespace
} // namespace engine
