// One physics step of a duel: two fighters with eleven-body ragdolls and
// head and body hit volumes on their pedestals, a trigger point in front of
// each, and a frutty in flight between them.

#include "tests/engine/physics/PhysicsTestScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::SceneObject;
using physics_test::Humanoid;
using physics_test::STEP;

struct Duel : physics_test::Scene {
    static constexpr float DISTANCE = 10.0f;
    static constexpr float FLIGHT = 0.6f; // seconds from hand to hand

    Humanoid player;
    Humanoid bot;
    SceneObject& fruit;
    float time = 0.0f;

    Duel()
        : player(world, "Player", {0, 1.0f, -DISTANCE / 2}), bot(world, "Bot", {0, 1.0f, DISTANCE / 2}),
          fruit(Ball("Fruit", {0, 2.0f, -DISTANCE / 2 + 1}, 0.1f, 200.0f)) {
        Ground(0.0f);
        bot.root->GetTransform().SetEulerAngles({0, 180, 0});
        for (float z : {-DISTANCE / 2, DISTANCE / 2}) {
            SceneObject& pedestal = world.Create("Pedestal");
            pedestal.GetTransform().SetPosition({0, 0.5f, z});
            pedestal.Add<BoxCollider>(glm::vec3(2, 1, 2));
            SceneObject& point = world.Create("TriggerPoint");
            point.GetTransform().SetPosition({0, 2, z * 0.6f});
            point.Add<BoxCollider>(glm::vec3(4, 4, 0.2f)).isTrigger = true;
        }
        fruit.Get<engine::Rigidbody>()->useGravity = false;
    }

    // What the tweens and the animator do between two steps.
    void Animate() {
        time += STEP;
        for (Humanoid* h : {&player, &bot}) {
            h->bones[Humanoid::SPINE]->GetTransform().SetLocalEulerAngles({10.0f * std::sin(time * 3), 0, 0});
            h->bones[Humanoid::UPPER_ARM_R]->GetTransform().SetLocalEulerAngles(
                {0, 0, 60.0f * std::sin(time * 5)});
        }
        float phase = std::fmod(time, 2 * FLIGHT) / FLIGHT; // there and back
        float along = phase < 1 ? phase : 2 - phase;
        fruit.Get<engine::Rigidbody>()->SetPosition({0.2f, 2.0f, (along - 0.5f) * (DISTANCE - 1)});
    }

    void Step() {
        Animate();
        physics.Step(STEP);
        physics.DispatchEvents(world);
    }
};

void BM_DuelStepFightersStanding(benchmark::State& state) {
    Duel duel;
    for (int i = 0; i < 50; ++i) {
        duel.Step();
    }
    for (auto _ : state) {
        duel.Step();
    }
}
BENCHMARK(BM_DuelStepFightersStanding);

// Ragdolls falling, started again every second so they never settle into
// sleep. A duel ends with one fighter down (the argument is how many fall);
// two at once is the worst case.
void BM_DuelStepRagdollsFalling(benchmark::State& state) {
    Duel duel;
    std::vector<Humanoid*> falling{&duel.bot, &duel.player};
    falling.resize(state.range(0));
    for (Humanoid* h : falling) {
        h->ragdoll->SetDead();
    }
    int steps = 0;
    for (auto _ : state) {
        duel.Step();
        if (++steps % 50 == 0) {
            for (Humanoid* h : falling) {
                h->ragdoll->SetAlive();
                h->ragdoll->SetDead();
            }
        }
    }
}
BENCHMARK(BM_DuelStepRagdollsFalling)->Arg(1)->Arg(2);

// After the duel: the loser's ragdoll has come to rest on its pedestal and
// the winner stands, as under the victory screen.
void BM_DuelStepRagdollAtRest(benchmark::State& state) {
    Duel duel;
    duel.bot.ragdoll->SetDead();
    for (int i = 0; i < 10 * 50; ++i) {
        duel.Step();
    }
    for (auto _ : state) {
        duel.Step();
    }
}
BENCHMARK(BM_DuelStepRagdollAtRest);

} // namespace
