/*
 * Measures what animating two characters costs per frame, with one clip playing or with a
 * cross-fade running. Both characters share one controller and its clips. The clips' tracks are
 * keyed by bone path, and each character is a hierarchy of scene objects whose names spell those
 * same paths, so BONES drives both. All of this is built before the timed loop, which holds only
 * the Advance calls.
 */
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;

// A humanoid as content builds one: 15 bones, each a child of the one before
// it in its chain.
constexpr std::array<const char*, 15> BONES = {
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Chest",
    "Hips/Spine/Chest/Neck",
    "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/ShoulderL",
    "Hips/Spine/Chest/ShoulderL/ArmL",
    "Hips/Spine/Chest/ShoulderL/ArmL/HandL",
    "Hips/Spine/Chest/ShoulderR",
    "Hips/Spine/Chest/ShoulderR/ArmR",
    "Hips/Spine/Chest/ShoulderR/ArmR/HandR",
    "Hips/LegL",
    "Hips/LegL/KneeL",
    "Hips/LegR",
    "Hips/LegR/KneeR",
};

// Every bone turns through five smooth keys; the hips also bob.
std::shared_ptr<AnimationClip> MakeClip(float duration, bool loop, float amplitude) {
    auto clip = std::make_shared<AnimationClip>(duration, loop);
    for (size_t b = 0; b < BONES.size(); ++b) {
        // Varies the swing between bones: an amplitude of 4 gives 4, 8, 12 and 16, then starts at
        // 4 again with the fifth bone.
        float a = amplitude * static_cast<float>(b % 4 + 1);
        auto& track = clip->Bone(BONES[b]);
        for (int k = 0; k <= 4; ++k) {
            float sign = k % 2 ? 1.0f : -1.0f;
            // Keys 0 and 4 come out equal (sign -1, last angle 0), so a looping clip closes
            // without a jump. In a 2 s clip the keys fall at 0, 0.5, 1, 1.5 and 2 s.
            track.Rotate(duration * k / 4.0f,
                         {sign * a, 0.5f * a, k == 4 || k == 0 ? 0.0f : sign * 0.3f * a});
        }
    }
    clip->Bone("Hips")
        .Position(0.0f, {0, 1, 0})
        .Position(duration * 0.5f, {0, 1.05f, 0})
        .Position(duration, {0, 1, 0});
    return clip;
}

std::shared_ptr<const AnimatorController> MakeController(float fade) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "IDLE", .clip = MakeClip(2.0f, true, 4.0f)});
    controller->AddState({.name = "THROWING", .clip = MakeClip(1.0f, true, 20.0f)});
    controller->AddTransition({.trigger = "THROWING", .to = "THROWING", .fade = fade});
    return controller;
}

Animator& MakeCharacter(engine::World& world, std::shared_ptr<const AnimatorController> controller) {
    engine::SceneObject& root = world.Create("Character");
    for (const char* path : BONES) {
        std::string p = path;
        size_t slash = p.rfind('/');
        engine::Transform* parent = &root.GetTransform();
        if (slash != std::string::npos) {
            std::string parentPath = p.substr(0, slash);
            // Walks down one name at a time: "Hips/Spine" finds Hips, then Spine, and stops with
            // start at 11, past the size of 10. The objects must already exist, so BONES has to
            // list parents before their children.
            for (size_t start = 0; start <= parentPath.size();) {
                size_t end = parentPath.find('/', start);
                end = end == std::string::npos ? parentPath.size() : end;
                parent = parent->Find(parentPath.substr(start, end - start));
                start = end + 1;
            }
        }
        world.Create(p.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    return root.Add<Animator>(std::move(controller));
}

// One frame of two characters; `fading` keeps both in an endless cross-fade,
// the dearest case (two clips sampled and blended per bone).
void TwoCharacters(benchmark::State& state, bool fading) {
    engine::World world;
    // A fade of 1e9 s cannot finish while the benchmark runs. The 0.2 s one does not start, since
    // that case sets no trigger.
    auto controller = MakeController(fading ? 1e9f : 0.2f);
    Animator& player = MakeCharacter(world, controller);
    Animator& opponent = MakeCharacter(world, controller);
    player.Advance(0.0f);
    // Starts 0.3 s ahead, so that the two characters sample different points of the clip.
    opponent.Advance(0.3f);
    if (fading) {
        player.SetTrigger("THROWING");
        opponent.SetTrigger("THROWING");
    }
    for (auto _ : state) {
        player.Advance(1.0f / 60.0f);
        opponent.Advance(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(player.NormalizedTime());
}

void BM_AnimatorFrameTwoCharacters(benchmark::State& state) {
    TwoCharacters(state, false);
}
void BM_AnimatorFrameTwoCharactersCrossFading(benchmark::State& state) {
    TwoCharacters(state, true);
}

BENCHMARK(BM_AnimatorFrameTwoCharacters);
BENCHMARK(BM_AnimatorFrameTwoCharactersCrossFading);

} // namespace
