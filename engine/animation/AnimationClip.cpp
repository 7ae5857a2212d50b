/*
 * Stores one track per bone path and maps play time to clip time. Bone finds or creates a track
 * while content is built; afterwards WrapTime turns a running time into clip seconds, and Sample
 * evaluates the tracks there.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

AnimationClip::AnimationClip(float duration, bool loop) : duration_(duration), loop_(loop) {
    FRUTTY_ASSERT(duration >= 0.0f, "give the clip a duration in seconds (0 for a still pose)");
}

BoneTrack& AnimationClip::Bone(std::string_view path) {
    int index = FindTrack(path);
    if (index >= 0) {
        return tracks_[index];
    }
    // A new track takes over the clip's duration and loop flag.
    return tracks_.emplace_back(std::string(path), duration_, loop_);
}

int AnimationClip::FindTrack(std::string_view path) const {
    for (int i = 0; i < TrackCount(); ++i) {
        if (tracks_[i].Path() == path) {
            return i;
        }
    }
    return -1;
}

float AnimationClip::WrapTime(double seconds) const {
    // Also keeps fmod from dividing by zero.
    if (duration_ <= 0.0f) {
        return 0.0f;
    }
    if (loop_) {
        double wrapped = std::fmod(seconds, static_cast<double>(duration_));
        // fmod keeps the sign of its input, so -0.25 in a one-second clip becomes 0.75, while 2.25
        // becomes 0.25.
        return static_cast<float>(wrapped < 0.0 ? wrapped + duration_ : wrapped);
    }
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(duration_)));
}

void AnimationClip::Sample(float time, std::span<BonePose> pose) const {
    FRUTTY_ASSERT(pose.size() >= tracks_.size(), "size the pose to the clip's TrackCount()");
    for (size_t i = 0; i < tracks_.size(); ++i) {
        tracks_[i].Sample(time, pose[i]);
    }
}

} // namespace engine
