/*
 * Builds small AnimationClips from hand-picked keys and compares sampled poses with values worked
 * out on paper. Keys go in through Bone(), which yields the track for a path, and come out either
 * through one track's Sample or through the clip's Sample, which fills one pose per track. The
 * table tests use a builder function per case, so each case samples a clip of its own. The later
 * tests cover looping, time wrapping and channels without keys.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::BonePose;
using engine::BoneTrack;
using engine::Interpolation;
using engine::Transform;

constexpr Interpolation LINEAR = Interpolation::LINEAR;
constexpr Interpolation SMOOTH = Interpolation::SMOOTH;

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The absolute value makes q and -q, which are the same rotation, compare as equal. fmin
    // guards acos against a dot product rounded to just above 1, which would give NaN.
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, std::fabs(glm::dot(a, b)))));
}

// Samples the track directly, so times outside the clip reach it without being wrapped. The clip
// needs at least one track; channels without keys keep the defaults of BonePose.
BonePose SampleOne(const AnimationClip& clip, float time) {
    BonePose pose;
    clip.Track(0).Sample(time, pose);
    return pose;
}

struct PositionCase {
    const char* name;
    std::function<void(BoneTrack&)> keys;
    float time;
    float expectedX;
};

TEST(AnimationClipTest, PositionsAtKeysBetweenThemAndOutside) {
    // Two smooth keys with flat ends follow 3s^2 - 2s^3: a quarter of the way
    // in time is 0.15625 of the way in value.
    auto twoLinear = [](BoneTrack& t) {
        t.Position(0.0f, {0, 0, 0}, LINEAR).Position(1.0f, {2, 0, 0}, LINEAR);
    };
    // Keys given no interpolation are smooth. At 0.25 this gives 2 * 0.15625 = 0.3125.
    auto twoSmooth = [](BoneTrack& t) { t.Position(0.0f, {0, 0, 0}).Position(1.0f, {2, 0, 0}); };
    // Catmull-Rom: the middle key's slope is (3 - 0) / 2 = 1.5 per second.
    auto threeSmooth = [](BoneTrack& t) {
        t.Position(0.0f, {0, 0, 0}).Position(1.0f, {1, 0, 0}).Position(2.0f, {3, 0, 0});
    };
    // The second key at time 0 replaces the 9 with 0, which leaves exactly the curve of
    // threeSmooth.
    auto outOfOrder = [](BoneTrack& t) {
        t.Position(2.0f, {3, 0, 0})
            .Position(0.0f, {9, 0, 0})
            .Position(1.0f, {1, 0, 0})
            .Position(0.0f, {0, 0, 0});
    };
    // Only the middle key is linear, and it rules the segment that ends at it: 0.5 at half a
    // second, where the smooth curve would give 0.3125.
    auto mixed = [](BoneTrack& t) {
        t.Position(0.0f, {0, 0, 0}).Position(1.0f, {1, 0, 0}, LINEAR).Position(2.0f, {3, 0, 0});
    };
    const std::vector<PositionCase> cases = {
        {"linear at first key", twoLinear, 0.0f, 0.0f},
        {"linear halfway", twoLinear, 0.5f, 1.0f},
        {"linear at last key", twoLinear, 1.0f, 2.0f},
        {"held before the first key", twoLinear, -0.5f, 0.0f},
        {"held after the last key", twoLinear, 3.0f, 2.0f},
        {"smooth quarter", twoSmooth, 0.25f, 0.3125f},
        {"smooth halfway", twoSmooth, 0.5f, 1.0f},
        {"smooth at middle key", threeSmooth, 1.0f, 1.0f},
        {"smooth uses the neighbour's slope", threeSmooth, 0.5f, 0.5f - 0.125f * 1.5f},
        {"keys sort by time and replace at equal time", outOfOrder, 0.5f, 0.5f - 0.125f * 1.5f},
        {"a linear key governs the way into it", mixed, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        AnimationClip clip(2.0f);
        c.keys(clip.Bone("Hips"));
        EXPECT_NEAR(SampleOne(clip, c.time).position.x, c.expectedX, 1e-5f) << c.name;
    }
}

// Angles are Euler degrees. The test compares rotations by the angle between them, since different
// Euler triples can mean the same rotation.
struct RotationCase {
    const char* name;
    std::function<void(BoneTrack&)> keys;
    float time;
    glm::vec3 expectedEuler;
};

TEST(AnimationClipTest, RotationsSlerpOrEaseTheShortWay) {
    auto linearX = [](BoneTrack& t) { t.Rotate(0.0f, {0, 0, 0}, LINEAR).Rotate(1.0f, {90, 0, 0}, LINEAR); };
    auto smoothX = [](BoneTrack& t) { t.Rotate(0.0f, {0, 0, 0}).Rotate(1.0f, {90, 0, 0}); };
    // The two keys are 20 degrees apart through 0; the long way round would be at 180 halfway.
    auto acrossZero = [](BoneTrack& t) {
        t.Rotate(0.0f, {0, 10, 0}, LINEAR).Rotate(1.0f, {0, 350, 0}, LINEAR);
    };
    auto quaternions = [](BoneTrack& t) {
        t.Rotate(0.0f, glm::angleAxis(0.0f, glm::vec3(0, 0, 1)), LINEAR)
            .Rotate(1.0f, glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1)), LINEAR);
    };
    // Checked only at its key, where the sample must match FromEuler; what a slerp passes through
    // in between is not plain in Euler angles.
    auto twoAxes = [](BoneTrack& t) { t.Rotate(0.0f, {0, 0, 0}, LINEAR).Rotate(1.0f, {30, 40, 0}, LINEAR); };
    const std::vector<RotationCase> cases = {
        {"at the first key", linearX, 0.0f, {0, 0, 0}},
        {"slerp halfway", linearX, 0.5f, {45, 0, 0}},
        {"at the last key", linearX, 1.0f, {90, 0, 0}},
        {"smooth quarter", smoothX, 0.25f, {90 * 0.15625f, 0, 0}},
        {"smooth halfway", smoothX, 0.5f, {45, 0, 0}},
        {"10 to 350 degrees goes through 0", acrossZero, 0.5f, {0, 0, 0}},
        {"quaternion keys", quaternions, 0.25f, {0, 0, 15}},
        {"compound rotation at its key", twoAxes, 1.0f, {30, 40, 0}},
    };
    for (const auto& c : cases) {
        AnimationClip clip(1.0f);
        c.keys(clip.Bone("Hips/Spine"));
        glm::quat sampled = SampleOne(clip, c.time).rotation;
        EXPECT_LT(AngleBetween(sampled, Transform::FromEuler(c.expectedEuler)), 0.01f) << c.name;
    }
}

TEST(AnimationClipTest, LoopingClipRunsSmoothlyOverItsSeamAndOneShotEasesOut) {
    // Both clips get the same keys, so a difference in slope can come only from the loop flag.
    // First and last key are equal, so the loop has no jump at its seam.
    auto build = [](AnimationClip& clip) {
        clip.Bone("Hips")
            .Position(0.0f, {0, 0, 0})
            .Position(0.25f, {1, 0, 0})
            .Position(0.75f, {-1, 0, 0})
            .Position(1.0f, {0, 0, 0});
    };
    AnimationClip loop(1.0f, true);
    AnimationClip once(1.0f, false);
    build(loop);
    build(once);
    // Step for measuring slopes by finite differences; the tolerance of 0.25 leaves room for the
    // curve bending within the step.
    constexpr float h = 1e-3f;
    auto x = [](const AnimationClip& clip, float t) { return SampleOne(clip, t).position.x; };

    // Across the seam the slope is (1 - -1) / 0.5 = 4 per second on both sides.
    EXPECT_NEAR((x(loop, h) - x(loop, 0.0f)) / h, 4.0f, 0.25f);
    EXPECT_NEAR((x(loop, 1.0f) - x(loop, 1.0f - h)) / h, 4.0f, 0.25f);
    // Without a loop the end keys have no neighbour on one side, so the curve starts and stops
    // flat.
    EXPECT_NEAR((x(once, h) - x(once, 0.0f)) / h, 0.0f, 0.25f);
    EXPECT_NEAR((x(once, 1.0f) - x(once, 1.0f - h)) / h, 0.0f, 0.25f);

    // A loop keeps the remainder of 2.25 s, while a one-shot clamps to the range from 0 to its
    // duration.
    EXPECT_NEAR(loop.WrapTime(2.25), 0.25f, 1e-6f);
    EXPECT_NEAR(once.WrapTime(2.25), 1.0f, 1e-6f);
    EXPECT_NEAR(once.WrapTime(-1.0), 0.0f, 1e-6f);
}

TEST(AnimationClipTest, SamplingWritesOnlyTheAnimatedChannels) {
    AnimationClip clip(1.0f);
    clip.Bone("Hips").Rotate(0.0f, {0, 90, 0});
    clip.Bone("Hips/Spine").Scale(0.0f, {2, 2, 2}).Position(1.0f, {0, 3, 0});
    EXPECT_EQ(clip.Bone("Hips").Channels(), BonePose::ROTATION) << "Bone() finds the existing track";
    EXPECT_EQ(clip.TrackCount(), 2);

    // Poses match tracks by index, in the order the bones were first named: Hips is 0, Hips/Spine
    // is 1. The position of 7 marks a channel that nothing has written.
    std::vector<BonePose> pose(2, BonePose{.position = {7, 7, 7}});
    clip.Sample(0.5f, pose);
    EXPECT_EQ(pose[0].position, glm::vec3(7, 7, 7)) << "a rotation track leaves the rest position alone";
    EXPECT_LT(AngleBetween(pose[0].rotation, Transform::FromEuler({0, 90, 0})), 0.01f);
    EXPECT_EQ(pose[1].position, glm::vec3(0, 3, 0)) << "a single key holds for the whole clip";
    EXPECT_EQ(pose[1].scale, glm::vec3(2, 2, 2));
}

} // namespace
