/*
 * Tests SoundSingleton on a bare engine with a handful of registered clips. The fixture builds the
 * player with three outputs, one for plain sounds, one for loops and one for pitched sounds, and
 * collects the engine's trace lines. Tests call the player and then compare three views of the
 * result: the trace events, the number of active voices and the state of the outputs. The on and
 * off switches live in the engine's store, and the player itself is expected to outlive scene
 * loads.
 */
#include "game/services/SoundSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/data/Var.h"
#include "tests/support/FrameSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace game::testing {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using nlohmann::json;

// Makes a clip of constant level at 44100 samples a second, so the length follows from the sample
// count: 0.5 s gives 22050 samples.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f),
                                       44100);
}

// An engine with a few clips under "Sounds" and "Music", and a sound player
// wired to three outputs as the main scene has it.
class SoundSingletonTest : public ::testing::Test {
protected:
    SoundSingletonTest() {
        // Three clips share the name ping, two under Sounds and one under Music, so a lookup by
        // name has to choose. The test keeps a pointer to this one to recognise it.
        eng.resources.Register("Sounds/a/ping", first);
        eng.resources.Register("Sounds/b/ping", Clip("ping", 0.2f));
        eng.resources.Register("Sounds/swing", Clip("swing", 0.3f));
        eng.resources.Register("Music/ping", Clip("ping", 0.3f));
        eng.resources.Register("Music/theme", theme);
        eng.trace.SetListener([this](const json& line) { trace.push_back(line); });
    }

    // The player with its three outputs, as a scene builds it.
    static SoundSingleton& AddPlayer(engine::World& world) {
        engine::SceneObject& root = world.Create("SoundSingleton");
        auto output = [&](const char* name, bool loop) {
            // Each output is a child of the player's object, so it stays or goes together with the
            // player.
            auto& source = world.Create(name, &root.GetTransform()).Add<AudioSource>();
            source.loop = loop;
            return &source;
        };
        auto& player = root.Add<SoundSingleton>();
        player.defaultAudio = output("DefaultAudio", false);
        player.loopingAudio = output("LoopingAudio", true);
        player.pitchAudio = output("PitchAudio", false);
        return player;
    }

    SoundSingleton& Build() {
        eng.world.BeginBuild();
        SoundSingleton& player = AddPlayer(eng.world);
        eng.world.EndBuild();
        // One frame lets the player start before a test uses it.
        eng.Frame(1.0f / 60.0f);
        return player;
    }

    // Returns copies in the order they were recorded, so back() is the latest event of that kind.
    std::vector<json> Events(const std::string& kind) const {
        std::vector<json> out;
        for (const json& e : trace) {
            if (e["event"] == kind) {
                out.push_back(e);
            }
        }
        return out;
    }

    engine::Engine eng{{}};
    std::shared_ptr<AudioClip> first = Clip("ping", 0.1f);
    std::shared_ptr<AudioClip> theme = Clip("theme", 0.5f);
    std::vector<json> trace;
};

TEST_F(SoundSingletonTest, SwitchesReadAbsentAsOnAndAnythingButOneAsOffAndStartStoresTheSoundSwitch) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Clears what the previous case stored, its written-back sound switch included; otherwise
        // the absent case would not be absent if it came later.
        eng.store->DeleteAll();
        if (c.stored) {
            eng.store->SetInt(Var::SOUND_ENABLED_KEY, *c.stored);
            eng.store->SetInt(Var::MUSIC_ENABLED_KEY, *c.stored);
        }
        auto& player = eng.world.Create("SoundSingleton").Add<SoundSingleton>();
        // Read before any frame has run, so the switches are judged by the stored value itself and
        // not by what starting writes back.
        EXPECT_EQ(player.SoundEnabled(), c.on);
        EXPECT_EQ(player.MusicEnabled(), c.on);
        EXPECT_EQ(player.CanPlaySound(), c.on);
        EXPECT_EQ(player.CanPlayMusic(), c.on);
        eng.Frame(1.0f / 60.0f);
        // The fallback of -9 is neither 0 nor 1, so a key that was never written cannot pass. A
        // stored 2, for instance, reads as off and is replaced by 0.
        EXPECT_EQ(eng.store->GetInt(Var::SOUND_ENABLED_KEY, -9), c.on ? 1 : 0) << "written back as 0 or 1";
        EXPECT_EQ(eng.store->HasKey(Var::MUSIC_ENABLED_KEY), c.stored.has_value())
            << "music is left as it is";
        eng.world.Destroy(player.Object()); // the next case's player registers anew
        eng.Frame(1.0f / 60.0f);
    }
}

TEST_F(SoundSingletonTest, ClipTableHoldsSoundsBeforeMusicAndTheFirstOfANameWins) {
    SoundSingleton& player = Build();
    std::vector<std::string> names;
    for (const auto& clip : player.audioSources) {
        names.push_back(clip->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ping", "ping", "swing", "ping", "theme"}));
    EXPECT_EQ(player.GetAudioClipByName("ping"), first);
    EXPECT_EQ(player.GetAudioClipByName("nothing"), nullptr);

    eng.resources.Register("Sounds/late", Clip("late", 0.1f));
    // A clip registered after the table was built is not picked up, even when an update is asked
    // for.
    player.UpdateSounds();
    EXPECT_EQ(player.audioSources.size(), 5u) << "the table is built once";
}

TEST_F(SoundSingletonTest, PlaySoundOverlapsAndAGivenClipStandsForItsName) {
    SoundSingleton& player = Build();
    player.PlaySound("ping");
    player.PlaySound("ping");
    EXPECT_EQ(eng.audio.ActiveVoices(), 2) << "two plain plays overlap";
    // The clip passed in takes precedence over the name, so the trace shows theme and not swing.
    player.PlaySound("swing", player.pitchAudio.Get(), theme);
    player.PlaySound("no such clip");
    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 3u);
    // The time is copied from the event itself because it is not under test; the other fields must
    // match exactly, with none extra.
    EXPECT_EQ(sounds[0], (json{{"t", sounds[0]["t"]},
                               {"event", "sound"},
                               {"clip", "ping"},
                               {"output", "default"},
                               {"pitch", 1.0}}));
    EXPECT_EQ(sounds[2]["clip"], "theme");
    EXPECT_EQ(sounds[2]["output"], "pitch");
    // No frame has run since the first play, so both pings still sound beside the theme. The
    // unknown name added neither a voice nor an event.
    EXPECT_EQ(eng.audio.ActiveVoices(), 3);
}

TEST_F(SoundSingletonTest, APitchedPlayCutsThePreviousOne) {
    SoundSingleton& player = Build();
    player.PlayWithPitch("swing", 0.9f);
    player.PlayWithPitch("ping", 1.3f);
    EXPECT_EQ(eng.audio.ActiveVoices(), 1);
    // Pitched plays share one output, so the second takes over its clip and pitch and the swing
    // stops.
    EXPECT_EQ(player.pitchAudio->clip, first);
    EXPECT_FLOAT_EQ(player.pitchAudio->pitch, 1.3f);
    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]["output"], "pitch");
    // The trace must hold 1.3 as a double. The float 1.3f widened as it is would be about
    // 1.29999995 and fail this comparison.
    EXPECT_DOUBLE_EQ(sounds[1]["pitch"].get<double>(), 1.3);
}

TEST_F(SoundSingletonTest, SoundOffStartsNothingButLeavesARunningLoopUntilItIsStopped) {
    SoundSingleton& player = Build();
    player.PlayLoop("swing");
    player.SetSoundEnabled(false);
    EXPECT_EQ(eng.store->GetInt(Var::SOUND_ENABLED_KEY, -1), 0);
    player.PlaySound("ping");
    player.PlayWithPitch("ping", 1.0f);
    player.PlayLoop("ping");
    // The one event is the loop started before the switch was turned off; the three requests after
    // it left no trace.
    EXPECT_EQ(Events("sound").size(), 1u);
    // One second is more than three times the 0.3 s clip, so it can only still be playing because
    // it loops.
    testing_support::Step(eng, 60);
    EXPECT_TRUE(player.loopingAudio->IsPlaying()) << "still looping a second later";
    EXPECT_EQ(player.loopingAudio->clip->Name(), "swing");

    player.StopLooping();
    EXPECT_FALSE(player.loopingAudio->IsPlaying());
    EXPECT_EQ(player.loopingAudio->clip, nullptr);
    ASSERT_EQ(Events("sound_stop").size(), 1u);
    EXPECT_EQ(Events("sound_stop")[0]["output"], "loop");
}

TEST_F(SoundSingletonTest, PauseHoldsTheLoopAndPlaysItOn) {
    SoundSingleton& player = Build();
    player.PlayLoop("swing");
    player.Pause(true);
    EXPECT_TRUE(player.loopingAudio->IsPaused());
    player.Pause(false);
    EXPECT_TRUE(player.loopingAudio->IsPlaying());
    EXPECT_EQ(Events("sound").size(), 1u) << "resuming is not a new start";
}

TEST_F(SoundSingletonTest, MusicFollowsTheMusicSwitchAndItsOwnFlag) {
    SoundSingleton& player = Build();
    player.SetMusicEnabled(false);
    player.PlayMusic("theme", true);
    // The flag tells whether music is really playing, so a refused request leaves it false.
    EXPECT_FALSE(player.musicPlaying);
    EXPECT_TRUE(Events("sound").empty());

    player.SetMusicEnabled(true);
    player.SetSoundEnabled(false);
    player.PlayMusic("theme", true);
    EXPECT_TRUE(player.musicPlaying) << "music needs only the music switch";
    EXPECT_EQ(player.loopingAudio->clip, theme);
    EXPECT_TRUE(player.loopingAudio->IsPlaying());

    player.SetSoundEnabled(true);
    player.PlayLoop("swing");
    // Looping music and looping sounds share one output. Starting the swing replaces the theme
    // there, and the flag has to follow.
    EXPECT_FALSE(player.musicPlaying);

    // Music that does not loop goes to the default output, so it can play beside the running
    // swing. StopMusic must then stop that output and leave the loop alone.
    player.PlayMusic("theme", false);
    EXPECT_TRUE(player.musicPlaying);
    EXPECT_EQ(Events("sound").back()["output"], "default");
    player.StopMusic();
    EXPECT_EQ(eng.audio.ActiveVoices(), 1) << "only the loop is left";
    EXPECT_EQ(Events("sound_stop").back()["output"], "default");
}

TEST_F(SoundSingletonTest, OneSoundPlayerLivesAcrossSceneLoads) {
    eng.scenes.Register("Level", {.build = [](engine::World& world) { AddPlayer(world); }});
    eng.scenes.LoadNow("Level");
    eng.Frame(1.0f / 60.0f);
    SoundSingleton* kept = SoundSingleton::instance.Get();
    ASSERT_NE(kept, nullptr);
    kept->PlayLoop("swing");
    // Each load builds another player with three outputs of its own. The copy has to give way to
    // the first player, so the counts stay at one player and three outputs.
    for (int load = 0; load < 2; ++load) {
        eng.scenes.LoadNow("Level");
        eng.Frame(1.0f / 60.0f);
        EXPECT_EQ(SoundSingleton::instance.Get(), kept);
        EXPECT_EQ(eng.world.FindAll<SoundSingleton>(true).size(), 1u);
        EXPECT_EQ(eng.world.FindAll<AudioSource>(true).size(), 3u) << "the copy's outputs went with it";
    }
    // The clip table survives the loads without growing, so the two extra builds did not add the
    // same five clips again.
    EXPECT_EQ(kept->audioSources.size(), 5u);
    ASSERT_NE(kept->loopingAudio.Get(), nullptr);
    EXPECT_TRUE(kept->loopingAudio->IsPlaying()) << "a sound started in one level runs on into the next";
}

} // namespace
} // namespace game::testing
