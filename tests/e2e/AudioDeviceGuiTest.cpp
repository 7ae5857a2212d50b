// Windowed play with and without a sound device: the game plays on either way.
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavReader.h"

#include <gtest/gtest.h>

namespace {

using testing_support::GameProcess;

// Plays the game in a real window for 3 s under two OpenAL Soft driver settings, and judges each
// run by its exit code and its output. An unknown driver name makes opening fail, which must cost
// only the sound. The null driver opens like a device but plays to no one, so the game has nothing
// to report.
TEST(AudioDeviceGuiTest, ABackendThatCannotOpenLeavesTheGameSilentWithOneLogLine) {
    testing_support::TempDir dir;
    const GameProcess::Result run = GameProcess::Run("--window 270x480 --seconds 3 --data-dir " + dir.Path() +
                                                         " --audio-out " + dir.File("mix.wav"),
                                                     "ALSOFT_DRIVERS=no-such-backend");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("audio: no sound device could be opened; the game plays on without sound"),
              std::string::npos)
        << run.output;
    EXPECT_GT(testing_support::WavReader(dir.File("mix.wav")).Seconds(), 2.9) << "the recording still runs";
}

TEST(AudioDeviceGuiTest, TheNullBackendOpensAndPlays) {
    testing_support::TempDir dir;
    const GameProcess::Result run =
        GameProcess::Run("--window 270x480 --seconds 3 --data-dir " + dir.Path(), "ALSOFT_DRIVERS=null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The message about a failed device starts with "audio:", so the prefix alone is enough to
    // tell that none was printed.
    EXPECT_EQ(run.output.find("audio:"), std::string::npos) << run.output;
}

} // namespace
