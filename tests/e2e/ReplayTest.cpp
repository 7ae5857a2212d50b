// A recorded run plays back as the same run, so does the start of a run that
// was killed, and a replay that cannot be trusted is refused before anything
// plays.
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testing_support::GameProcess;
using testing_support::RunFiles;
using testing_support::TempDir;

// Autoplays two levels in dir/play and records them to dir/NAME.replay,
// with the trace and the sound beside it.
std::string Record(const TempDir& dir, const std::string& name, const std::string& more = "") {
    const GameProcess::Result run =
        GameProcess::Run("--headless --autoplay --levels 2 --seed 21 --data-dir " + dir.File("play") +
                         " --trace " + dir.File(name + ".jsonl") + " --audio-out " + dir.File(name + ".wav") +
                         " --record " + dir.File(name + ".replay") + more);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return dir.File(name + ".replay");
}

// Binary mode keeps the bytes exact, and opening truncates whatever the file held. The stream is a
// temporary that closes at the end of the statement, so the content is in place before a game
// process is started on it. The folder must already exist.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh install, then a start on the progress it left and a remote
// configuration that changes the adverts, then tuning values from a file on
// top of that: each replays as it played.
TEST(ReplayTest, AReplayPlaysTheSameTraceStoreAndSound) {
    TempDir dir;
    WriteBytes(dir.File("tuning.json"), R"({"int_cooldown":3,"baseHp":30,"noThanksDelay":0.5})");
    for (const std::string name : {"fresh", "continued", "tuned"}) {
        if (name == "continued") {
            WriteBytes(dir.File("play/remote_config.json"), R"({"int_cooldown":"0","test_enabled":"1"})");
        }
        const std::string replay =
            Record(dir, name, name == "tuned" ? " --tuning " + dir.File("tuning.json") : "");
        const std::vector<engine::SettingsStore::Entry> stored = RunFiles::Stored(dir.File("play"));
        const std::string again = dir.File(name + "-again");
        const GameProcess::Result run =
            GameProcess::Run("--headless --replay " + replay + " --data-dir " + again + " --trace " + again +
                             ".jsonl --audio-out " + again + ".wav");
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const std::vector<std::string> trace = RunFiles::TraceWithoutWall(dir.File(name + ".jsonl"));
        EXPECT_GT(trace.size(), 50u);
        EXPECT_EQ(RunFiles::TraceWithoutWall(again + ".jsonl"), trace) << name;
        EXPECT_FALSE(stored.empty());
        EXPECT_TRUE(RunFiles::Stored(again) == stored) << name << ": the progress at the end differs";
        EXPECT_TRUE(RunFiles::Bytes(again + ".wav") == RunFiles::Bytes(dir.File(name + ".wav"))) << name;
        EXPECT_TRUE(RunFiles::Bytes(dir.File("play/last-1.replay")) == RunFiles::Bytes(replay))
            << name << ": the flight recorder keeps the same run";
        EXPECT_FALSE(fs::exists(again + "/last-1.replay")) << "a replay records nothing";
    }

    // Without --data-dir it plays in a temporary folder, and leaves nothing behind.
    fs::create_directory(dir.File("tmp"));
    const GameProcess::Result temporary = GameProcess::Run("--headless --replay " + dir.File("fresh.replay") +
                                                               " --trace " + dir.File("tmp.jsonl"),
                                                           "TMPDIR=" + dir.File("tmp"));
    ASSERT_EQ(temporary.exitCode, 0) << temporary.output;
    EXPECT_EQ(RunFiles::TraceWithoutWall(dir.File("tmp.jsonl")),
              RunFiles::TraceWithoutWall(dir.File("fresh.jsonl")));
    EXPECT_TRUE(fs::is_empty(dir.File("tmp")));
}

TEST(ReplayTest, AReplayThatCannotBeTrustedIsRefusedWithCodeTwo) {
    TempDir dir;
    const std::string recorded = RunFiles::Bytes(Record(dir, "run"));
    std::string error;
    const std::optional<engine::Replay> replay = engine::ReplayReader::Parse(recorded, error);
    ASSERT_TRUE(replay) << error;

    // The recording written again with its header or frames changed: every
    // checksum holds, so only the reader's checks can refuse it.
    auto rewritten =
        [&replay](
            const std::function<void(engine::ReplayHeader&, std::vector<engine::ReplayFrame>&)>& change) {
            engine::ReplayHeader header = replay->header;
            std::vector<engine::ReplayFrame> frames = replay->frames;
            change(header, frames);
            std::string bytes;
            engine::ReplayWriter writer(header, [&bytes](std::string_view piece) {
                bytes.append(piece);
                return true;
            });
            for (const engine::ReplayFrame& frame : frames) {
                writer.Add(frame);
            }
            writer.Finish();
            return bytes;
        };
    auto withOption = [&](const char* name, const nlohmann::json& value) {
        return [=] {
            return rewritten([&](engine::ReplayHeader& header, auto&) {
                nlohmann::json options = nlohmann::json::parse(header.options);
                options[name] = value;
                header.options = options.dump();
            });
        };
    };
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* says;
    };
    const Case cases[] = {
        // What the command line refuses, a replay may not bring in.
        {"negative levels", withOption("levels", -5), "its options do not read"},
        {"negative seconds", withOption("seconds", -1e300), "its options do not read"},
        {"a skill past 1", withOption("autoplay-skill", 1e308), "its options do not read"},
        {"a window of no size", withOption("window-width", -5), "its options do not read"},
        {"a number as text", withOption("levels", "2"), "its options do not read"},
        {"a tuning value out of range", withOption("tuning", R"({"baseHp":-4})"), "its options do not read"},
        {"a step no loop plays",
         [&] {
             return rewritten([](auto&, std::vector<engine::ReplayFrame>& frames) {
                 frames[3].delta = std::numeric_limits<float>::infinity();
             });
         },
         "damaged"},
        {"cut inside the header", [&] { return recorded.substr(0, 24); }, "cut short inside its header"},
        {"a flipped bit in the header",
         [&] {
             std::string bytes = recorded;
             bytes[16] ^= 0x10;
             return bytes;
         },
         "damaged"},
        {"a flipped bit in the frames",
         [&] {
             std::string bytes = recorded;
             bytes[bytes.size() - 20] ^= 0x01;
             return bytes;
         },
         "damaged"},
        {"not a replay", [] { return std::string("{\"seed\":21}\n"); }, "not a replay"},
        {"an older format",
         [&] {
             std::string bytes = recorded;
             bytes[8] = 1;
             return bytes;
         },
         "format 1"},
        {"another build",
         [&] {
             return rewritten(
                 [](engine::ReplayHeader& header, auto&) { header.gameVersion = "0.9.0+0123456789ab"; });
         },
         "recorded by Frutty Duel 0.9.0+0123456789ab"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File("case.replay");
        WriteBytes(file, c.bytes());
        const GameProcess::Result run =
            GameProcess::Run("--headless --replay " + file + " --data-dir " + dir.File("case"));
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << " said: " << run.output;
        EXPECT_FALSE(fs::exists(dir.File("case/progress.db"))) << c.name << ": nothing played";
    }

    const GameProcess::Result missing = GameProcess::Run("--headless --replay " + dir.File("none.replay"));
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
    const GameProcess::Result occupied =
        GameProcess::Run("--headless --replay " + dir.File("run.replay") + " --data-dir " + dir.File("play"));
    EXPECT_EQ(occupied.exitCode, 2) << occupied.output;
    EXPECT_NE(occupied.output.find("must be empty"), std::string::npos) << occupied.output;
}

// The lines of a trace a run has written whole so far, without "wall"; a
// line being written, or cut off by the run's death, is left out.
std::vector<std::string> WholeTraceLines(const TempDir& dir, const std::string& path) {
    std::string bytes = RunFiles::Bytes(path);
    // Cuts after the last newline: "a\nb\nc" has it at index 3, so 4 characters, "a\nb\n", remain.
    // With no newline rfind gives npos, npos + 1 wraps to 0, and the result is empty.
    bytes.resize(bytes.rfind('\n') + 1);
    // TraceWithoutWall reads from a path, so the whole lines go into a copy; the trace itself may
    // still be open in the running game.
    WriteBytes(dir.File("whole.jsonl"), bytes);
    return RunFiles::TraceWithoutWall(dir.File("whole.jsonl"));
}

// Looks for the exact compact spelling, so it depends on the trace being written without spaces
// around the colon.
bool HasFinish(const std::vector<std::string>& trace) {
    return std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
        return line.find(R"("event":"finish")") != std::string::npos;
    });
}

// A run killed mid-play (a crash, a hang ended by the player) leaves its
// flight file without an end: it plays as far as its whole blocks go, which
// is at most a block's few seconds short of where the run died.
TEST(ReplayTest, AKilledRunReplaysUpToItsLastWholeBlock) {
    TempDir dir;
    const std::string trace = dir.File("killed.jsonl");
    // `exec` makes the game take over the shell's process, so the pid from fork() is the game's
    // own. Without it SIGKILL could end only the shell and leave the game running.
    const std::string command = "exec " + GameProcess::Executable() +
                                " --headless --autoplay --seconds 100000 --seed 21 --data-dir " +
                                dir.File("play") + " --trace " + trace + " >/dev/null 2>&1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves at once, without running the exit handlers the
        // child inherited from the test process.
        _exit(127);
    }
    // Killed well past the end of its first level, so that the end of that level is in a whole block.
    double finishedAt = -1.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<std::string> lines = WholeTraceLines(dir, trace);
        // Game time of the newest whole line, or 0 while there is none.
        const double t = lines.empty() ? 0.0 : nlohmann::json::parse(lines.back()).at("t").get<double>();
        if (finishedAt < 0.0 && HasFinish(lines)) {
            // This is the newest line's time when the finish is first seen, so it is never earlier
            // than the finish itself.
            finishedAt = t;
        }
        // Two blocks of margin put the finish in a block that is already written, wherever the
        // block borders fall. If a block were 2 s long and finishedAt were 40, the kill would wait
        // for a line past 44.
        if (finishedAt >= 0.0 && t > finishedAt + 2 * engine::ReplayWriter::BLOCK_SECONDS) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Killing and reaping come before the assertions, so a failed one leaves no game running. Had
    // the game ended by itself, the signal would do nothing and `status` would show a normal exit.
    // After waitpid the trace no longer grows.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended on its own";
    ASSERT_GE(finishedAt, 0.0) << "no level finished in time";

    const std::string again = dir.File("again");
    // No --record was given to the killed run; this is the flight file it kept in its data folder
    // by itself.
    const GameProcess::Result run = GameProcess::Run("--headless --replay " + dir.File("play/last-1.replay") +
                                                     " --data-dir " + again + " --trace " + again + ".jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ends early (the run stopped without closing it); playing its first"),
              std::string::npos)
        << run.output;

    const std::vector<std::string> killed = WholeTraceLines(dir, trace);
    const std::vector<std::string> replayed = RunFiles::TraceWithoutWall(again + ".jsonl");
    ASSERT_FALSE(replayed.empty());
    // Must stop the test on failure: the next line steps replayed.size() places into `killed`,
    // which would run past its end.
    ASSERT_LE(replayed.size(), killed.size()) << "the replay went on past the killed run";
    EXPECT_EQ(replayed, std::vector<std::string>(killed.begin(), killed.begin() + replayed.size()));
    // The prefix check alone would also pass for a very short replay. The finish was more than two
    // blocks old at the kill, so it has to be in here.
    EXPECT_TRUE(HasFinish(replayed)) << "the replay lost more than its last block";
}

// Each run pushes the older ones back; damaged old files are only moved on.
TEST(ReplayTest, TheFlightRecorderKeepsTheLastThreeRuns) {
    TempDir dir;
    // Each run moves this file one place on: it is last-2 after the first run, last-3 after the
    // second and gone after the third.
    WriteBytes(dir.File("last-1.replay"), "not a replay");
    for (int seed = 1; seed <= 4; ++seed) {
        const GameProcess::Result run = GameProcess::Run("--headless --seconds 0.5 --seed " +
                                                         std::to_string(seed) + " --data-dir " + dir.Path());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    for (int number = 1; number <= 3; ++number) {
        std::string error;
        const std::optional<engine::Replay> replay =
            engine::ReplayReader::Load(dir.File("last-" + std::to_string(number) + ".replay"), error);
        ASSERT_TRUE(replay) << number << ": " << error;
        // The newest run has the lowest number: last-1 holds seed 4, last-2 seed 3 and last-3 seed
        // 2.
        EXPECT_EQ(replay->header.seed, 5u - number) << "last-" << number;
        // Half a second of play at 60 frames a second.
        EXPECT_EQ(replay->frames.size(), 30u);
    }
    EXPECT_FALSE(fs::exists(dir.File("last-4.replay")));
}

} // namespace
