// The game's sound as files: every clip dumped, and a whole run's mix
// recorded beside its trace.
#include "content/audio/GameSounds.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace {

using testing_support::GameProcess;
using testing_support::TempDir;
using testing_support::WavReader;

TEST(SoundOutputTest, DumpSoundsWritesEveryClipAndExitsWithoutASaveFolder) {
    TempDir dir;
    // XDG_DATA_HOME names a folder that does not exist yet, so finding it afterwards would mean
    // the game had created a save folder.
    const GameProcess::Result run =
        GameProcess::Run("--dump-sounds " + dir.File("sounds"), "XDG_DATA_HOME=" + dir.File("home"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The names come from the game's own list, so a clip added there is checked here with no
    // change to the test.
    for (std::string_view name : content::SOUND_NAMES) {
        const WavReader clip(dir.File("sounds/" + std::string(name) + ".wav"));
        EXPECT_EQ(clip.Channels(), 1) << name;
        EXPECT_EQ(clip.SampleRate(), 44100) << name;
        EXPECT_GT(clip.Seconds(), 0.2) << name;
        EXPECT_GT(clip.Peak(), 0.5) << name;
        EXPECT_LT(clip.Peak(), 0.9) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("home"))) << "nothing is saved";
}

struct DuelRun {
    std::vector<nlohmann::json> sounds; // of the duel, up to the next level's load
    double nextLevel = 40.0;            // when the claim's reload brought in the next level
    WavReader mix;
};

// 40 s of an autoplayed duel, to the victory screen's claim and on into the
// next level, whose sounds are left out.
DuelRun PlayDuel(bool soundOn) {
    TempDir dir;
    {
        // The inner block closes the store before the game process opens the same folder.
        engine::SettingsStore store(dir.Path());
        store.SetInt("boss_cooldown", 0);
        store.SetInt("gdpr_shown", 1);
        // Written only to switch the sound off; the other run relies on the default.
        if (!soundOn) {
            store.SetInt("sound_enabled", 0);
        }
    }
    const GameProcess::Result run =
        GameProcess::Run("--headless --autoplay --seed 3 --seconds 40 --data-dir " + dir.Path() +
                         " --trace " + dir.File("trace.jsonl") + " --audio-out " + dir.File("mix.wav"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // 40 is the full length of the run and stays as the limit if no second level loads.
    DuelRun result{{}, 40.0, WavReader(dir.File("mix.wav"))};
    std::ifstream trace(dir.File("trace.jsonl"));
    int mainScenes = 0;
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        // The counter comes last in the condition, so it moves only on loads of MainScene. The
        // first is the start of the game; the second ends the duel, and leaving the loop there
        // keeps the next level's sounds out.
        if (event["event"] == "scene" && event["name"] == "MainScene" && ++mainScenes == 2) {
            result.nextLevel = event["t"].get<double>();
            break;
        }
        if (event["event"] == "sound") {
            result.sounds.push_back(event);
        }
    }
    return result;
}

TEST(SoundOutputTest, TheRecordedMixIsLoudWhereTheTraceStartsASoundAndSilentElsewhere) {
    const DuelRun run = PlayDuel(true);
    ASSERT_NEAR(run.mix.Seconds(), 40.0, 0.01);
    std::set<std::string> kinds; // "splash2" counts as "splash", "explosion2" as "explosion"
    for (const nlohmann::json& sound : run.sounds) {
        const double t = sound["t"].get<double>();
        std::string clip = sound["clip"];
        // "splash2" has its digit at index 6 and becomes "splash"; plain "splash" has none, so
        // substr takes it whole. The prefix test spares "star2" and "star3", which must stay
        // distinct.
        kinds.insert(clip.starts_with("splash") || clip.starts_with("explosion")
                         ? clip.substr(0, clip.find_first_of("23"))
                         : clip);
        // Each start in the trace must be heard within 0.15 s in the mix, which ties the two
        // clocks together.
        EXPECT_GT(run.mix.Peak(t, t + 0.15), 0.05) << sound.dump();
    }
    // Equality works both ways: every one of these kinds has to occur, and no other may.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"swing", "splash", "explosion", "star1", "star2", "star3", "coins"}));
    // front() and back() below need at least one sound.
    ASSERT_FALSE(run.sounds.empty());
    EXPECT_LT(run.mix.Peak(0.0, run.sounds.front()["t"].get<double>()), 0.001)
        << "silence before the first sound";
    const double lastStart = run.sounds.back()["t"].get<double>();
    // The last sound gets 1.5 s to ring out. If the next level loaded sooner, the stretch measured
    // below would be empty and prove nothing.
    ASSERT_LT(lastStart + 1.5, run.nextLevel);
    EXPECT_LT(run.mix.Peak(lastStart + 1.5, run.nextLevel), 0.001) << "and after the last one has rung out";
}

TEST(SoundOutputTest, WithSoundOffTheSameDuelStartsNothingAndIsSilent) {
    // PlayDuel uses the same seed either way, so only the stored setting differs. The mix must
    // still last the full 40 s, filled with silence.
    const DuelRun run = PlayDuel(false);
    EXPECT_TRUE(run.sounds.empty());
    EXPECT_NEAR(run.mix.Seconds(), 40.0, 0.01);
    EXPECT_LT(run.mix.Peak(), 0.001);
}

TEST(SoundOutputTest, AnUnwritableAudioFileIsABadArgument) {
    TempDir dir;
    // The folder "no" is not there, so the file cannot be opened. The game has to say so with exit
    // code 2 and not play on without a recording.
    const GameProcess::Result run = GameProcess::Run("--headless --seconds 1 --data-dir " + dir.Path() +
                                                     " --audio-out " + dir.File("no/such.wav"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("cannot write the sound"), std::string::npos) << run.output;
}

} // namespace
