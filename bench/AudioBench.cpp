// What the sound costs a frame, headless: a running duel with its sounds
// mixed on the loopback device, the same duel with the sound switched off
// (the device mixes silence), and with no audio device at all; then the mix
// alone for a frame with many voices at once.
#include "DuelFrames.h"
#include "HeadlessFrames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

enum Sound { SOUND_ON, SOUND_OFF, NO_DEVICE };

void BM_DuelFrameAudio(benchmark::State& state) {
    const Sound sound = static_cast<Sound>(state.range(0));
    bench_support::MeasureHeadlessFrames(
        state,
        [sound](uint64_t seed) {
            return bench_support::StartDuel(seed, {{"sound_enabled", sound == SOUND_ON ? 1 : 0}},
                                            [sound](engine::Engine& engine) {
                                                if (sound == NO_DEVICE) {
                                                    engine.audio.Open(engine::Audio::Output::NONE);
                                                }
                                            });
        },
        bench_support::DUEL_FRAMES);
    state.SetLabel(sound == SOUND_ON ? "sound on" : sound == SOUND_OFF ? "sound off" : "no audio device");
}
BENCHMARK(BM_DuelFrameAudio)->Arg(SOUND_ON)->Arg(SOUND_OFF)->Arg(NO_DEVICE)->Unit(benchmark::kMicrosecond);

// Mixing one 1/60 s frame on the loopback device with `voices` clips playing.
void BM_LoopbackMixFrame(benchmark::State& state) {
    engine::Engine eng({});
    std::vector<float> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * std::sin(0.06f * static_cast<float>(i));
    }
    const auto clip = std::make_shared<engine::AudioClip>("tone", std::move(samples), 44100);
    auto& output = eng.world.Create("Output").Add<engine::AudioSource>();
    output.clip = clip;
    for (int i = 0; i < state.range(0); ++i) {
        output.pitch = 0.8f + 0.05f * i;
        output.PlayOneShot(clip);
    }
    double now = 0.0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        eng.audio.RenderUntil(now);
        if (eng.audio.ActiveVoices() < state.range(0)) {
            state.PauseTiming();
            for (int i = eng.audio.ActiveVoices(); i < state.range(0); ++i) {
                output.PlayOneShot(clip);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LoopbackMixFrame)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
