/*
 * Turns a list of whole-body poses into an animation clip. A table pairs bone paths with Pose
 * members, so one loop can key the rotations, and a second pass adds the position of the hips.
 */
#include "content/characters/PoseClip.h"

#include "content/characters/BonePaths.h"

#include <utility>

namespace content {

namespace {

// Where the hips sit in the bind pose (see CharacterBuilder).
constexpr glm::vec3 HIPS_BIND{0, 0.85f, 0};

using Field = glm::vec3 Pose::*;
// A rotation field of Pose without a row here would be silently left out of the clips.
constexpr std::pair<std::string_view, Field> ROTATIONS[] = {
    {bone::HIPS, &Pose::hips},      {bone::SPINE, &Pose::spine},
    {bone::CHEST, &Pose::chest},    {bone::NECK, &Pose::neck},
    {bone::HEAD, &Pose::head},      {bone::SHOULDER_L, &Pose::shoulderL},
    {bone::ARM_L, &Pose::armL},     {bone::FOREARM_L, &Pose::forearmL},
    {bone::HAND_L, &Pose::handL},   {bone::SHOULDER_R, &Pose::shoulderR},
    {bone::ARM_R, &Pose::armR},     {bone::FOREARM_R, &Pose::forearmR},
    {bone::HAND_R, &Pose::handR},   {bone::THIGH_L, &Pose::thighL},
    {bone::SHIN_L, &Pose::shinL},   {bone::FOOT_L, &Pose::footL},
    {bone::THIGH_R, &Pose::thighR}, {bone::SHIN_R, &Pose::shinR},
    {bone::FOOT_R, &Pose::footR},
};

} // namespace

std::shared_ptr<engine::AnimationClip>
MakePoseClip(float duration, bool loop, std::initializer_list<PoseKey> keys, engine::Interpolation mode) {
    auto clip = std::make_shared<engine::AnimationClip>(duration, loop);
    for (const auto& [path, field] : ROTATIONS) {
        engine::BoneTrack& track = clip->Bone(path);
        for (const PoseKey& key : keys) {
            track.Rotate(key.time, key.pose.*field, mode);
        }
    }
    // The hips are the one bone that also gets position keys. Poses store an offset, so the bind
    // position is added: an offset of -0.1 in y is keyed at 0.75.
    engine::BoneTrack& hips = clip->Bone(bone::HIPS);
    for (const PoseKey& key : keys) {
        hips.Position(key.time, HIPS_BIND + key.pose.hipsOffset, mode);
    }
    return clip;
}

} // namespace content
