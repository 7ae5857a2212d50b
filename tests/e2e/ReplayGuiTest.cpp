// A windowed duel played by taps (the X server's own clicks, as a mouse
// makes them) replays headless as the same run.
#include "engine/storage/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/wait.h>

namespace {

using testing_support::GameProcess;
using testing_support::RunFiles;
using testing_support::TempDir;

TEST(ReplayGuiTest, ADuelPlayedByClicksInAWindowReplaysHeadless) {
    TempDir dir;
    {
        // Past the privacy notice, and the next level a duel: every tap starts, aims or dodges.
        engine::SettingsStore store(dir.File("play"));
        store.SetInt("gdpr_shown", 1);
        store.SetInt("boss_cooldown", 0);
        store.SetInt("last_boss", 1);
    }
    // A display of its own, so the clicks reach this window and no other test's.
    // Taps go on for as long as the game runs: on a loaded machine its 15 s
    // of game time take longer than 15 s.
    const std::string script =
        "xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '\"" + GameProcess::Executable() + "\" --data-dir " +
        dir.File("play") + " --seconds 15 --seed 9 --window 360x640 --trace " + dir.File("play.jsonl") +
        " --record " + dir.File("play.replay") +
        " & pid=$!; for i in $(seq 300); do w=$(xdotool search --pid $pid 2>/dev/null | head -n 1); "
        "[ -n \"$w\" ] && break; sleep 0.1; done; sleep 2; "
        "while kill -0 $pid 2>/dev/null; do xdotool mousemove --window $w 180 560 click 1; sleep 0.4; done; "
        "wait $pid' >" +
        dir.File("play.log") + " 2>&1";
    const int status = std::system(script.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << RunFiles::Bytes(dir.File("play.log"));

    const std::vector<std::string> trace = RunFiles::TraceWithoutWall(dir.File("play.jsonl"));
    // A line with every one of `parts`, in any order (events gain fields).
    const auto has = [&](std::initializer_list<std::string_view> parts) {
        return std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](std::string_view part) { return line.find(part) != std::string::npos; });
        });
    };
    ASSERT_TRUE(has({R"("event":"start")", R"("kind":"DUEL")"})) << "a click started the duel";
    ASSERT_TRUE(has({R"("event":"throw")", R"("by":"player")"})) << "a click threw";

    const GameProcess::Result again =
        GameProcess::Run("--headless --replay " + dir.File("play.replay") + " --data-dir " +
                         dir.File("again") + " --trace " + dir.File("again.jsonl"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(RunFiles::TraceWithoutWall(dir.File("again.jsonl")), trace);
    EXPECT_TRUE(RunFiles::Stored(dir.File("again")) == RunFiles::Stored(dir.File("play")));
}

} // namespace
