// Simulation cost of particle effects per frame (no drawing): the budget is
// well under 100 microseconds for 300 live particles.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Confetti, the most expensive kind: gravity, drag, flutter and spin, with a
// steady 300 particles alive (born as fast as they die).
void BM_ParticleSimulation300(benchmark::State& state) {
    engine::Engine engine({});
    engine::SceneObject& object = engine.world.Create("Confetti");
    object.SetActive(false);
    auto& emitter = object.Add<engine::ParticleEmitter>();
    emitter.looping = true;
    emitter.rateOverTime = 150.0f;
    emitter.startLifetime = {2.0f, 2.0f};
    emitter.shape = engine::ParticleEmitter::Shape::BOX;
    emitter.gravity = {0.0f, -3.0f, 0.0f};
    emitter.drag = 1.5f;
    emitter.flutter = 0.8f;
    emitter.angularSpeed = {-360.0f, 360.0f};
    emitter.palette = {{1, 0.2f, 0.3f, 1}, {0.2f, 0.8f, 1, 1}, {1, 0.9f, 0.2f, 1}};
    object.SetActive(true);
    for (int i = 0; i < 180; ++i) {
        emitter.Simulate(FRAME);
    }
    for (auto _ : state) {
        emitter.Simulate(FRAME);
        benchmark::DoNotOptimize(emitter.Particles().data());
    }
    state.counters["particles"] = emitter.ParticleCount();
}
BENCHMARK(BM_ParticleSimulation300)->Unit(benchmark::kMicrosecond);

} // namespace
