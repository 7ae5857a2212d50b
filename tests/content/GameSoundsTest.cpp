#include "content/audio/GameSounds.h"
#include "content/audio/Synth.h"
#include "content/ui/screens/ScreenTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>

namespace {

using content::SOUND_NAMES;
using content::Synth;
using content::SynthesiseSound;

// Largest absolute sample in the range from (included) to to (excluded). The end is clamped to the
// clip, and an empty range gives 0.
double Peak(const std::vector<float>& s, size_t from, size_t to) {
    double peak = 0.0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
    }
    return peak;
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    // The clamp also sets the divisor, so a short last window is averaged over the samples it
    // really has and doesn't read as too quiet.
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// What tells two clips apart by ear, roughly: their length, their brightness
// (zero crossings per second) and how their loudness runs (20 ms windows).
struct Print {
    double seconds;
    double crossings;
    std::vector<double> envelope;
};

// Needs a clip with samples, since the crossings are divided by its length.
Print Fingerprint(const std::vector<float>& s) {
    Print p{static_cast<double>(s.size()) / Synth::SAMPLE_RATE, 0.0, {}};
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        // Counts sign changes between neighbours, with zero taken as positive. A pure tone crosses
        // twice per cycle, so 440 Hz gives about 880 a second.
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    p.crossings = crossings / p.seconds;
    constexpr size_t WINDOW = Synth::SAMPLE_RATE / 50;
    for (size_t at = 0; at < s.size(); at += WINDOW) {
        p.envelope.push_back(Rms(s, at, at + WINDOW));
    }
    return p;
}

// Compares the shape of two envelopes and ignores their overall loudness: (1, 2) and (2, 4) give
// 10 / sqrt(5 x 20) = 1. Only the length they share is used, and neither may be silent there, or
// the divisor is zero.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

TEST(GameSoundsTest, EveryClipIsAudibleNeverClipsHasNoOffsetAndStartsAndEndsAtRest) {
    constexpr size_t EDGE = Synth::SAMPLE_RATE / 1000; // a millisecond
    for (std::string_view name : SOUND_NAMES) {
        SCOPED_TRACE(std::string(name));
        const std::vector<float> s = SynthesiseSound(name);
        const double seconds = static_cast<double>(s.size()) / Synth::SAMPLE_RATE;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 1.6) << "effects stay short";
        const double peak = Peak(s, 0, s.size());
        EXPECT_LT(peak, 0.9) << "under -0.9 dBFS";
        EXPECT_GT(peak, 0.5);
        EXPECT_GT(Rms(s, 0, s.size()), 0.05) << "loud enough to be heard over the others";
        // The mean of all samples, which stays near zero when the wave is centred.
        EXPECT_LT(std::fabs(std::accumulate(s.begin(), s.end(), 0.0) / s.size()), 0.002) << "no DC offset";
        EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 1e-4);
        // Looks at half a millisecond here but a whole one at the end, which leaves a hit room for
        // a fast attack.
        EXPECT_LT(Peak(s, 0, EDGE / 2), 0.03) << "no click at the start: even a hit fades in";
        EXPECT_LT(Peak(s, s.size() - EDGE, s.size()), 0.02) << "no click at the end";
    }
    // An unknown name yields an empty clip and no exception.
    EXPECT_TRUE(SynthesiseSound("no such sound").empty());
}

TEST(GameSoundsTest, NoTwoClipsSoundAlike) {
    std::vector<Print> prints;
    for (std::string_view name : SOUND_NAMES) {
        prints.push_back(Fingerprint(SynthesiseSound(name)));
    }
    for (size_t a = 0; a < prints.size(); ++a) {
        for (size_t b = a + 1; b < prints.size(); ++b) {
            const Print& p = prints[a];
            const Print& q = prints[b];
            // One clear difference of the three is enough. Clips of 0.50 s and 0.53 s pass on
            // length alone; 1000 and 1150 crossings differ by 150, more than the 115 required.
            const bool otherLength = std::fabs(p.seconds - q.seconds) > 0.02;
            const bool otherBrightness =
                std::fabs(p.crossings - q.crossings) > 0.1 * std::max(p.crossings, q.crossings);
            const bool otherShape = Correlation(p.envelope, q.envelope) < 0.95;
            EXPECT_TRUE(otherLength || otherBrightness || otherShape)
                << SOUND_NAMES[a] << " and " << SOUND_NAMES[b];
        }
    }
}

TEST(GameSoundsTest, TheRunningLoopWrapsOnTheBeatOfItsSteps) {
    const std::vector<float> s = SynthesiseSound("running");
    // Onsets: where the level first rises past a third of the peak after a quiet stretch.
    const double threshold = Peak(s, 0, s.size()) / 3.0;
    std::vector<double> onsets;
    // Starts a full second before the clip, so that a loud sample right at the beginning still
    // counts as an onset.
    long lastLoud = -Synth::SAMPLE_RATE;
    for (long i = 0; i < static_cast<long>(s.size()); ++i) {
        if (std::fabs(s[static_cast<size_t>(i)]) > threshold) {
            // The wave swings through zero many times within one step. Only a loud sample more
            // than 100 ms after the previous loud one starts a new step.
            if (i - lastLoud > Synth::SAMPLE_RATE / 10) {
                onsets.push_back(static_cast<double>(i) / Synth::SAMPLE_RATE);
            }
            lastLoud = i;
        }
    }
    ASSERT_EQ(onsets.size(), 4u);
    const double length = static_cast<double>(s.size()) / Synth::SAMPLE_RATE;
    // Four steps fill the loop. At a length of 1.2 s each takes 0.3 s; onsets at 0.02 and 0.92
    // then leave 1.2 - 0.92 + 0.02 = 0.3 s across the seam.
    const double step = length / 4.0;
    for (size_t i = 1; i < onsets.size(); ++i) {
        EXPECT_NEAR(onsets[i] - onsets[i - 1], step, 0.005);
    }
    EXPECT_NEAR(length - onsets.back() + onsets.front(), step, 0.005) << "the step across the loop's seam";
}

TEST(GameSoundsTest, ClipsAreRegisteredUnderSoundsByNameAndMadeOnFirstUse) {
    engine::Engine eng({.audio = engine::Audio::Output::NONE});
    content::RegisterSounds(eng.resources, "");
    const auto clips = eng.resources.LoadAll<engine::AudioClip>("Sounds");
    ASSERT_EQ(clips.size(), SOUND_NAMES.size());
    for (std::string_view name : SOUND_NAMES) {
        const auto clip = eng.resources.Load<engine::AudioClip>("Sounds/" + std::string(name));
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Samples(), SynthesiseSound(name)) << "the same every time";
    }
}

TEST(GameSoundsTest, AConfettiBurstPopsWithOneOfTheTwoExplosionsWhenCopiedButNotWhenLoaded) {
    engine::Engine eng({.audio = engine::Audio::Output::NONE});
    std::vector<std::string> clips;
    eng.trace.SetListener([&clips](const nlohmann::json& e) {
        if (e["event"] == "sound") {
            clips.push_back(e["clip"]);
        }
    });
    content::RegisterSounds(eng.resources, "");
    eng.world.BeginBuild();
    content::BuildSoundPlayer(eng.world);
    eng.world.EndBuild();
    eng.Frame(1.0f / 60.0f);

    const engine::SceneObject* burst = content::PopupConfettiTemplate();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(clips.empty()) << "the template itself is silent";
    for (int i = 0; i < 12; ++i) {
        eng.world.Spawn(*burst, nullptr);
    }
    ASSERT_EQ(clips.size(), 12u);
    EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()),
              (std::set<std::string>{"explosion", "explosion2"}));
}

} // namespace
