#include "content/audio/GameSounds.h"

#include "content/audio/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/services/SoundSingleton.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace content {

namespace {

using Wave = Synth::Wave;
using Shape = Synth::Shape;
using Tone = Synth::Tone;
using Noise = Synth::Noise;

// A bell-like strike: a fundamental with a few quickly fading overtones.
void Bell(Synth& s, float start, float freq, float gain, float decay, float length) {
    s.Add(Tone{.start = start, .length = length, .freq = freq, .gain = gain, .decay = decay});
    s.Add(Tone{
        .start = start, .length = length, .freq = freq * 2.0f, .gain = gain * 0.35f, .decay = decay * 0.5f});
    s.Add(Tone{
        .start = start, .length = length, .freq = freq * 3.01f, .gain = gain * 0.15f, .decay = decay * 0.3f});
    s.Add(Tone{
        .start = start, .length = length, .freq = freq * 4.2f, .gain = gain * 0.08f, .decay = decay * 0.2f});
}

// A short damped ring, the grain that creaks and crackles are made of.
void Grain(Synth& s, float start, float freq, float gain, float decay) {
    s.Add(Tone{.start = start,
               .length = decay * 6.0f,
               .freq = freq,
               .gain = gain,
               .attack = 0.0005f,
               .decay = decay});
}

// Two quick rising notes, the first cut short by the second's ring.
std::vector<float> Coin() {
    Synth s(0.45f, 11);
    s.Add(Tone{.length = 0.08f, .freq = 987.8f, .gain = 0.6f, .wave = Wave::TRIANGLE, .decay = 0.05f});
    Bell(s, 0.07f, 1318.5f, 0.8f, 0.12f, 0.38f);
    return s.Finish(0.8f);
}

// A shower of coin pings climbing a bright pentatonic scale, over a faint jingle.
std::vector<float> Coins() {
    Synth s(1.2f, 12);
    const float scale[] = {1046.5f, 1174.7f, 1318.5f, 1568.0f, 1760.0f, 2093.0f, 2349.3f, 2637.0f};
    for (int i = 0; i < 10; ++i) {
        const float start = 0.075f * i + s.Random(0.0f, 0.02f);
        const int step = std::min(7, i / 2 + static_cast<int>(s.Random(0.0f, 2.0f)));
        Bell(s, start, scale[step], 0.55f - 0.025f * i, 0.07f, 0.3f);
    }
    s.Add(Noise{.start = 0.02f, .length = 1.0f, .gain = 0.08f, .band = 7000.0f, .q = 2.0f, .decay = 0.35f});
    return s.Finish(0.8f);
}

// Stick-slip grains of a wooden hinge, slowing and quickening, then the gate's thud.
std::vector<float> OpenFence() {
    Synth s(1.4f, 13);
    float t = 0.02f;
    while (t < 0.8f) {
        const float x = t / 0.8f;
        const float rate = 28.0f + 40.0f * std::sin(3.14159f * x) + s.Random(-4.0f, 4.0f);
        const float swell = std::sin(3.14159f * x);
        Grain(s, t, s.Random(620.0f, 720.0f), 0.5f * swell + 0.1f, 0.006f);
        Grain(s, t + 0.001f, s.Random(1350.0f, 1550.0f), 0.25f * swell, 0.004f);
        t += 1.0f / rate;
    }
    s.Add(Tone{.start = 0.85f,
               .length = 0.5f,
               .freq = 110.0f,
               .freqEnd = 45.0f,
               .glide = 0.2f,
               .gain = 1.0f,
               .decay = 0.12f});
    s.Add(Noise{.start = 0.85f, .length = 0.3f, .gain = 0.6f, .band = 300.0f, .q = 0.8f, .decay = 0.05f});
    s.Add(Noise{.start = 0.85f, .length = 0.1f, .gain = 0.35f, .band = 950.0f, .q = 3.0f, .decay = 0.02f});
    return s.Finish(0.85f);
}

// Four light steps, left and right, over 1.2 s; each dies away well before
// the next, so the end runs into the start without a seam.
std::vector<float> Running() {
    Synth s(1.2f, 14);
    for (int step = 0; step < 4; ++step) {
        const float start = 0.02f + 0.3f * step;
        const float foot = step % 2 == 0 ? 1.0f : 0.85f;
        const float tilt = step % 2 == 0 ? 1.0f : 1.12f;
        s.Add(Tone{.start = start,
                   .length = 0.12f,
                   .freq = 190.0f * tilt,
                   .freqEnd = 85.0f,
                   .glide = 0.05f,
                   .gain = 0.7f * foot,
                   .attack = 0.002f,
                   .decay = 0.025f});
        s.Add(Noise{.start = start,
                    .length = 0.12f,
                    .gain = 0.45f * foot,
                    .band = 2200.0f * tilt,
                    .bandEnd = 900.0f,
                    .q = 1.2f,
                    .decay = 0.03f});
        s.Add(Noise{.start = start + 0.04f,
                    .length = 0.08f,
                    .gain = 0.12f * foot,
                    .band = 4500.0f,
                    .q = 2.0f,
                    .decay = 0.015f});
    }
    return s.Finish(0.6f);
}

// Air past the arm: a band of noise sweeping up and back, with a faint whistle.
std::vector<float> Swing() {
    Synth s(0.42f, 15);
    s.Add(Noise{.length = 0.42f,
                .gain = 1.0f,
                .band = 450.0f,
                .bandEnd = 2600.0f,
                .q = 1.6f,
                .shape = Shape::SWELL,
                .peakAt = 0.6f});
    s.Add(Tone{.length = 0.42f,
               .freq = 650.0f,
               .freqEnd = 1100.0f,
               .gain = 0.06f,
               .shape = Shape::SWELL,
               .peakAt = 0.6f});
    return s.Finish(0.75f);
}

// A panel sliding: a band of air and a glide rising in and falling out,
// loudest near where the panel stops or starts; coming in lands on a small tick.
std::vector<float> Slide(bool in) {
    const float length = in ? 0.4f : 0.45f;
    const float low = 330.0f;
    const float high = 880.0f;
    const float peakAt = in ? 0.75f : 0.25f;
    Synth s(in ? 0.5f : 0.45f, in ? 16 : 17);
    s.Add(Noise{.length = length,
                .gain = 0.8f,
                .band = in ? 350.0f : 3200.0f,
                .bandEnd = in ? 3200.0f : 300.0f,
                .q = 1.3f,
                .shape = Shape::SWELL,
                .peakAt = peakAt});
    s.Add(Tone{.length = length,
               .freq = in ? low : high,
               .freqEnd = in ? high : low,
               .gain = 0.25f,
               .wave = Wave::TRIANGLE,
               .shape = Shape::SWELL,
               .peakAt = peakAt});
    if (in) {
        Bell(s, 0.37f, 1760.0f, 0.3f, 0.04f, 0.12f);
    }
    return s.Finish(0.7f);
}

// Three chimes climbing a major triad; the last rings longer, over the root's octave.
std::vector<float> Star(int which) {
    const float notes[] = {1046.5f, 1318.5f, 1568.0f};
    const bool last = which == 3;
    Synth s(last ? 1.0f : 0.75f, 20 + static_cast<uint32_t>(which));
    const float freq = notes[which - 1];
    s.Add(Tone{.length = last ? 0.95f : 0.7f,
               .freq = freq,
               .gain = 0.8f,
               .decay = last ? 0.35f : 0.22f,
               .vibratoRate = 5.5f,
               .vibratoDepth = 0.003f});
    s.Add(Tone{.length = 0.6f, .freq = freq * 2.0f, .gain = 0.35f, .decay = 0.12f});
    s.Add(Tone{.length = 0.4f, .freq = freq * 3.01f, .gain = 0.15f, .decay = 0.06f});
    s.Add(Tone{.length = 0.3f, .freq = freq * 5.4f, .gain = 0.06f, .decay = 0.03f});
    if (last) {
        Bell(s, 0.03f, 2093.0f, 0.3f, 0.25f, 0.9f); // the triad's root an octave up: it resolves
    }
    s.Add(Noise{.start = 0.01f, .length = 0.4f, .gain = 0.05f, .band = 9000.0f, .q = 1.5f, .decay = 0.1f});
    return s.Finish(last ? 0.85f : 0.75f);
}

// A confetti cannon: a sharp crack, a short falling pop and a crackle of sparks.
std::vector<float> Explosion() {
    Synth s(0.8f, 30);
    s.Add(
        Noise{.length = 0.12f, .gain = 1.0f, .band = 2500.0f, .q = 0.7f, .attack = 0.0008f, .decay = 0.02f});
    s.Add(Tone{.length = 0.2f,
               .freq = 320.0f,
               .freqEnd = 90.0f,
               .glide = 0.08f,
               .gain = 0.8f,
               .attack = 0.001f,
               .decay = 0.05f});
    for (int i = 0; i < 45; ++i) {
        const float x = s.Random();
        const float t = 0.05f + 0.65f * x * x;
        Grain(s, t, s.Random(3000.0f, 7000.0f), 0.3f * (1.0f - 0.8f * x), s.Random(0.002f, 0.004f));
    }
    return s.Finish(0.85f);
}

// A party popper: a rounder boom, then a fizz sweeping up and a few sparkles.
std::vector<float> Explosion2() {
    Synth s(0.9f, 31);
    s.Add(Tone{.length = 0.35f,
               .freq = 180.0f,
               .freqEnd = 50.0f,
               .glide = 0.15f,
               .gain = 1.0f,
               .attack = 0.001f,
               .decay = 0.09f});
    s.Add(Noise{.length = 0.25f,
                .gain = 0.6f,
                .band = 1200.0f,
                .bandEnd = 400.0f,
                .q = 0.9f,
                .attack = 0.001f,
                .decay = 0.06f});
    s.Add(Noise{.start = 0.08f,
                .length = 0.6f,
                .gain = 0.3f,
                .band = 2000.0f,
                .bandEnd = 7500.0f,
                .q = 1.5f,
                .shape = Shape::SWELL,
                .peakAt = 0.3f});
    for (int i = 0; i < 4; ++i) {
        Bell(s, 0.15f + 0.12f * i + s.Random(0.0f, 0.04f), s.Random(2600.0f, 4000.0f), 0.15f, 0.05f, 0.2f);
    }
    return s.Finish(0.85f);
}

// A wet squelch of a given size: a smack of low noise, a gurgling bloop
// sliding down and a few droplets flying off. Bigger is lower and longer.
std::vector<float> Splash(float size, int droplets, uint32_t seed) {
    const float length = 0.3f * size;
    Synth s(length, seed);
    s.Add(Noise{.length = length * 0.6f,
                .gain = 0.9f,
                .band = 1400.0f / size,
                .bandEnd = 300.0f / size,
                .q = 1.2f,
                .attack = 0.001f,
                .decay = 0.04f * size});
    s.Add(Tone{.length = length * 0.8f,
               .freq = 700.0f / size,
               .freqEnd = 220.0f / size,
               .glide = length * 0.5f,
               .gain = 0.65f,
               .wave = Wave::TRIANGLE,
               .attack = 0.004f,
               .decay = 0.05f * size,
               .vibratoRate = 32.0f,
               .vibratoDepth = 0.08f});
    s.Add(Noise{.start = 0.01f,
                .length = length * 0.7f,
                .gain = 0.3f,
                .band = 750.0f / std::sqrt(size),
                .q = 4.0f,
                .shape = Shape::SWELL,
                .peakAt = 0.2f});
    for (int i = 0; i < droplets; ++i) {
        const float start = s.Random(0.05f, length * 0.65f);
        s.Add(Tone{.start = start,
                   .length = 0.05f,
                   .freq = s.Random(900.0f, 1300.0f),
                   .freqEnd = 2000.0f,
                   .gain = 0.2f,
                   .attack = 0.002f,
                   .decay = 0.015f});
    }
    return s.Finish(0.85f);
}

} // namespace

std::vector<float> SynthesiseSound(std::string_view name) {
    static const std::pair<std::string_view, std::function<std::vector<float>()>> recipes[] = {
        {"coin", Coin},
        {"coins", Coins},
        {"open_fence", OpenFence},
        {"running", Running},
        {"swing", Swing},
        {"slide_in", [] { return Slide(true); }},
        {"slide_out", [] { return Slide(false); }},
        {"star1", [] { return Star(1); }},
        {"star2", [] { return Star(2); }},
        {"star3", [] { return Star(3); }},
        {"explosion", Explosion},
        {"explosion2", Explosion2},
        {"splash", [] { return Splash(1.0f, 3, 40); }},
        {"splash2", [] { return Splash(1.5f, 5, 41); }},
        {"splash3", [] { return Splash(2.2f, 8, 42); }},
    };
    for (const auto& [recipeName, recipe] : recipes) {
        if (recipeName == name) {
            return recipe();
        }
    }
    return {};
}

void RegisterSounds(engine::Resources& resources, const std::string& cacheDirectory) {
    // The recipes are this build's code: the build's key covers them, and
    // the name and rate tell the clips apart.
    auto cache = std::make_shared<const engine::ClipCache>(cacheDirectory, engine::ClipCache::ThisBuild());
    for (std::string_view name : SOUND_NAMES) {
        const std::string clipName(name);
        const uint64_t recipe = engine::ClipCache::Hash(&Synth::SAMPLE_RATE, sizeof Synth::SAMPLE_RATE,
                                                        engine::ClipCache::Hash(name.data(), name.size()));
        resources.Register<engine::AudioClip>(
            std::string(game::SoundSingleton::SOUNDS_FOLDER) + "/" + clipName,
            std::make_shared<engine::AudioClip>(clipName, Synth::SAMPLE_RATE, [cache, clipName, recipe](int) {
                return cache->Get(clipName, recipe, [&clipName] { return SynthesiseSound(clipName); });
            }));
    }
}

void BuildSoundPlayer(engine::World& world) {
    engine::SceneObject& root = world.Create("SoundSingleton");
    auto output = [&](const char* name, float volume, bool loop) -> engine::AudioSource& {
        auto& source = world.Create(name, &root.GetTransform()).Add<engine::AudioSource>();
        source.volume = volume;
        source.loop = loop;
        return source;
    };
    // The effects sit at 0.8 so that overlapping bursts keep their headroom;
    // the steps stay under everything else.
    engine::AudioSource& effects = output("DefaultAudio", 0.8f, false);
    engine::AudioSource& steps = output("LoopingAudio", 0.5f, true);
    engine::AudioSource& pitched = output("PitchAudio", 0.8f, false);
    auto& player = root.Add<game::SoundSingleton>();
    player.defaultAudio = &effects;
    player.loopingAudio = &steps;
    player.pitchAudio = &pitched;
}

} // namespace content
