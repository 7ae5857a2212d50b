#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Pcm16.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/FrameSteps.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using engine::Audio;
using engine::AudioSource;

// A steady 440 Hz tone at half scale, easy to find in a mix.
std::shared_ptr<const engine::AudioClip> Tone(float seconds) {
    // The cast drops any part of a sample, so 0.25 s at 44100 Hz gives 11025 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 44100.0f);
    }
    return std::make_shared<engine::AudioClip>("tone", std::move(samples), 44100);
}

class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(Audio::Output output = Audio::Output::LOOPBACK) : eng({.audio = output}) {}

    AudioSource& Output() { return eng.world.Create("Output").Add<AudioSource>(); }
    void RunFor(double seconds) { testing_support::RunFor(eng, seconds); }

    // Declared before the engine and so destroyed after it: the directory is still there while the
    // engine shuts down.
    testing_support::TempDir dir;
    engine::Engine eng;
};

TEST_F(AudioTest, RecordingIsSilentUntilAClipStartsAndSoundsFromItsFrameOn) {
    ASSERT_TRUE(eng.audio.Record(dir.File("mix.wav")));
    AudioSource& output = Output();
    output.clip = Tone(0.25f);
    RunFor(0.5);
    // Read just before Play with no frame in between. Recording began before the first frame, so
    // this game time is also the offset in the file where the clip should begin.
    const double start = eng.time.UnscaledNow();
    output.Play();
    RunFor(0.75);
    eng.audio.StopRecording();

    const testing_support::WavReader mix(dir.File("mix.wav"));
    ASSERT_EQ(mix.Channels(), 2);
    EXPECT_NEAR(mix.Seconds(), eng.time.UnscaledNow(), 0.001) << "the file keeps step with game time";
    EXPECT_LT(mix.Peak(0.0, start), 0.001);
    // Ten milliseconds hold more than four cycles of the 440 Hz tone, enough to reach its peak, so
    // a clip that started late would leave this window quiet.
    EXPECT_GT(mix.Peak(start, start + 0.01), 0.2) << "the clip sounds from the sample of its frame";
    EXPECT_GT(mix.Peak(start + 0.2, start + 0.24), 0.2);
    EXPECT_LT(mix.Peak(start + 0.27, mix.Seconds()), 0.001) << "and ends with the clip";
}

TEST_F(AudioTest, OneShotsOverlapPlayRestartsAndPlayAfterPauseResumes) {
    AudioSource& output = Output();
    output.clip = Tone(0.5f);
    output.PlayOneShot(output.clip);
    output.PlayOneShot(output.clip);
    EXPECT_EQ(eng.audio.ActiveVoices(), 2);
    output.Play();
    output.Play();
    // Two one-shots plus one voice for Play; if the second Play overlapped the first, the count
    // would be 4.
    EXPECT_EQ(eng.audio.ActiveVoices(), 3) << "a second Play cuts the first";

    output.Stop();
    EXPECT_EQ(eng.audio.ActiveVoices(), 0) << "Stop takes the one-shots too";

    output.Play();
    RunFor(0.25);
    output.Pause();
    EXPECT_TRUE(output.IsPaused());
    // Longer than the whole clip, so a voice that kept running while paused would be finished by
    // now.
    RunFor(1.0);
    output.Play();
    EXPECT_TRUE(output.IsPlaying());
    // Takes 0.2 s of the 0.25 s left; the next 0.1 s passes the end. A Play that restarted the
    // clip would still have 0.2 s to go at the last check.
    RunFor(0.2);
    EXPECT_TRUE(output.IsPlaying());
    RunFor(0.1);
    EXPECT_FALSE(output.IsPlaying()) << "resumed where it stood: 0.25 s were left, not 0.5 s";
}

TEST_F(AudioTest, PauseAllFreezesTheMixWhileTheRecordingKeepsStep) {
    ASSERT_TRUE(eng.audio.Record(dir.File("mix.wav")));
    AudioSource& output = Output();
    output.clip = Tone(0.3f);
    output.Play();
    RunFor(0.1);
    const double paused = eng.time.UnscaledNow();
    eng.audio.PauseAll();
    RunFor(1.0);
    EXPECT_TRUE(output.IsPlaying()) << "frozen, not finished";
    const double resumed = eng.time.UnscaledNow();
    eng.audio.ResumeAll();
    RunFor(0.5);
    EXPECT_FALSE(output.IsPlaying());
    eng.audio.StopRecording();

    const testing_support::WavReader mix(dir.File("mix.wav"));
    EXPECT_NEAR(mix.Seconds(), eng.time.UnscaledNow(), 0.001);
    EXPECT_LT(mix.Peak(paused + 0.02, resumed), 0.001);
    // The clip had about 0.2 s left when it was paused, so this window lies inside the remainder
    // and the next one starts after its end.
    EXPECT_GT(mix.Peak(resumed + 0.02, resumed + 0.15), 0.2) << "the rest of the clip after the advert";
    EXPECT_LT(mix.Peak(resumed + 0.25, mix.Seconds()), 0.001);
}

TEST_F(AudioTest, VoicesRunOutWithOneLogLineAndComeBackWhenFreed) {
    testing_support::LogCapture log;
    AudioSource& output = Output();
    const auto clip = Tone(0.5f);
    for (int i = 0; i < Audio::MAX_VOICES + 3; ++i) {
        output.PlayOneShot(clip);
    }
    EXPECT_EQ(eng.audio.ActiveVoices(), Audio::MAX_VOICES);
    // Three one-shots were refused, yet they share a single line.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("voices"));
    // Outlasts the 0.5 s clip, so the voices all end by themselves and the next one-shot is
    // counted alone.
    RunFor(0.6);
    output.PlayOneShot(clip);
    EXPECT_EQ(eng.audio.ActiveVoices(), 1);
}

TEST_F(AudioTest, AVoiceKeptAcrossAReopenNoLongerSteersTheSlotItHad) {
    AudioSource& first = Output();
    first.clip = Tone(0.5f);
    first.Play();
    eng.audio.Open(Audio::Output::LOOPBACK);
    AudioSource& second = Output();
    second.clip = first.clip;
    second.Play();
    // This source last played before the reopen, so its Stop must not reach the voice that the
    // second source started afterwards.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());
}

// Unrecorded, the mix is caught up only when the game asks; a voice must
// still end on its sample, whatever else plays meanwhile.
TEST_F(AudioTest, AVoiceEndsOnTimeBesideALoopWhenNothingRecords) {
    AudioSource& loop = Output();
    loop.clip = Tone(0.1f);
    loop.loop = true;
    loop.Play();
    RunFor(1.0);
    AudioSource& shot = Output();
    shot.clip = Tone(0.3f);
    shot.Play();
    RunFor(0.28);
    EXPECT_TRUE(shot.IsPlaying());
    RunFor(0.04);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
}

TEST(Pcm16Test, SamplesRoundAsLroundDoes) {
    // Every 16-bit step and the halves between them, and past full scale.
    for (int step = -32768 * 2; step <= 32768 * 2; ++step) {
        for (const float nudge : {-1e-4f, 0.0f, 1e-4f}) {
            const float sample = (static_cast<float>(step) * 0.5f + nudge) / 32767.0f;
            const auto expected =
                static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
            ASSERT_EQ(engine::ToPcm16(sample), expected) << sample;
        }
    }
    EXPECT_EQ(engine::ToPcm16(3.0f), 32767);
    EXPECT_EQ(engine::ToPcm16(-3.0f), -32767);
}

class MutedAudioTest : public AudioTest {
protected:
    MutedAudioTest() : AudioTest(Audio::Output::NONE) {}
};

TEST_F(MutedAudioTest, EveryCallIsHarmlessWithNoDevice) {
    EXPECT_FALSE(eng.audio.Mixing());
    AudioSource& output = Output();
    output.clip = Tone(0.2f);
    output.loop = true;
    // The calls from here to Stop have no checks of their own: getting through them is the test,
    // and the final checks show that no voice is left.
    output.Play();
    output.PlayOneShot(output.clip);
    output.Pause();
    output.SetVolume(0.3f);
    output.Play();
    eng.audio.PauseAll();
    eng.audio.ResumeAll();
    RunFor(0.1);
    output.Stop();
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_EQ(eng.audio.ActiveVoices(), 0);
}

} // namespace
