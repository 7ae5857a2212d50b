#pragma once

#include "engine/animation/BonePose.h"
#include "engine/animation/BoneTrack.h"

#include <deque>
#include <span>
#include <string_view>

namespace engine {

// A keyframed motion of a bone hierarchy: one track per bone, keyed by the
// bone's path below the animated root ("Hips/Spine/Chest"). Content builds a
// clip once and shares it (std::shared_ptr<const AnimationClip>) between the
// controllers that play it:
//
//     auto wave = std::make_shared<AnimationClip>(1.0f, true);
//     wave->Bone("Hips/Spine/Chest/ArmR")
//         .Rotate(0.0f, {0, 0, 0})
//         .Rotate(0.5f, {0, 0, 80})
//         .Rotate(1.0f, {0, 0, 0});
//
// Finish a clip before handing it to an AnimatorController: the controller
// lays out its bones from the tracks it sees then.
class AnimationClip {
public:
    // Seconds; a clip of zero duration is a still pose (keys at 0).
    explicit AnimationClip(float duration, bool loop = false);

    float Duration() const { return duration_; }
    // Whether players wrap the clip by default (a state may override it).
    bool Loop() const { return loop_; }

    // The track of the bone at `path`, created on first use. The reference
    // stays valid for the clip's lifetime, so several can be held at once.
    BoneTrack& Bone(std::string_view path);

    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    const BoneTrack& Track(int index) const { return tracks_[index]; }
    // Index of the track for `path`, or -1.
    int FindTrack(std::string_view path) const;

    // Clip seconds for a play time: wrapped into [0, duration) when the clip
    // loops, held in [0, duration] otherwise.
    float WrapTime(double seconds) const;
    // Writes every track at `time` (clip seconds) into pose[track index];
    // channels a track does not animate keep what the caller put there (the
    // rest pose). `pose` must hold TrackCount() entries. Allocates nothing.
    void Sample(float time, std::span<BonePose> pose) const;

private:
    float duration_;
    bool loop_;
    std::deque<BoneTrack> tracks_; // a deque keeps references from Bone() valid
};

} // namespace engine
