#pragma once

#include "engine/animation/BonePose.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How a bone travels from the previous key to the key that carries this mode.
enum class Interpolation : uint8_t {
    LINEAR, // at constant speed: lerp for positions and scales, slerp for rotations
    SMOOTH, // Catmull-Rom through the neighbouring keys; eases in and out at a track's ends
};

// The keys of one bone in one clip, per channel (rotation, position, scale).
// Built through AnimationClip::Bone with the fluent Rotate/Position/Scale calls;
// times are clip seconds in [0, clip duration]. A key at the time of an
// existing key of the same channel replaces it. Between two keys a rotation
// takes the short way round, so keys must lie less than 180 degrees apart.
//
// In a looping clip, a channel whose keys sit on both 0 and the clip's end
// runs smoothly over the seam: its end tangents see the keys across it.
class BoneTrack {
public:
    struct RotationKey {
        float time = 0.0f;
        glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
        Interpolation interpolation = Interpolation::SMOOTH;
    };
    struct VectorKey {
        float time = 0.0f;
        glm::vec3 value{0.0f};
        Interpolation interpolation = Interpolation::SMOOTH;
    };

    // `path` is relative to the animated root, segments separated by '/'; an
    // empty path is the root itself.
    BoneTrack(std::string path, float clipDuration, bool clipLoops);

    const std::string& Path() const { return path_; }
    // BonePose channel bits of the channels that have at least one key.
    uint8_t Channels() const;

    // Euler angles in degrees, in Transform's convention (z, then x, then y).
    BoneTrack& Rotate(float time, const glm::vec3& eulerDegrees, Interpolation mode = Interpolation::SMOOTH);
    BoneTrack& Rotate(float time, const glm::quat& rotation, Interpolation mode = Interpolation::SMOOTH);
    // Local position and scale, in the parent's units.
    BoneTrack& Position(float time, const glm::vec3& position, Interpolation mode = Interpolation::SMOOTH);
    BoneTrack& Scale(float time, const glm::vec3& scale, Interpolation mode = Interpolation::SMOOTH);

    // Writes the channels this track animates at `time` (clip seconds, held at
    // the first and last key outside them) and leaves the other fields of
    // `pose` alone. Allocates nothing.
    void Sample(float time, BonePose& pose) const;

    const std::vector<RotationKey>& RotationKeys() const { return rotation_.keys; }
    const std::vector<VectorKey>& PositionKeys() const { return position_.keys; }
    const std::vector<VectorKey>& ScaleKeys() const { return scale_.keys; }

private:
    // The piece of a channel between two keys, solved when keys change so that
    // sampling is a search and a cubic. Rotations are solved in the frame of
    // the segment's first key (`base`): p0 is then zero and the rest are
    // rotation vectors (axis times radians) relative to it.
    struct Segment {
        float startTime = 0.0f;
        float inverseSpan = 0.0f;
        Interpolation interpolation = Interpolation::SMOOTH;
        glm::quat base{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 p0{0.0f}, p1{0.0f}; // values at the two keys
        glm::vec3 m0{0.0f}, m1{0.0f}; // tangents at the two keys, times the segment's span
    };
    template <class Key> struct Channel {
        std::vector<Key> keys;
        std::vector<Segment> segments;
    };

    template <class Key> void Insert(Channel<Key>& channel, const Key& key);
    void Solve(Channel<VectorKey>& channel) const;
    void Solve(Channel<RotationKey>& channel) const;
    static const Segment* Find(const std::vector<Segment>& segments, float time, float& s);
    static glm::vec3 SampleVector(const Channel<VectorKey>& channel, float time);
    static glm::quat SampleRotation(const Channel<RotationKey>& channel, float time);

    std::string path_;
    float clipDuration_;
    bool clipLoops_;
    Channel<RotationKey> rotation_;
    Channel<VectorKey> position_;
    Channel<VectorKey> scale_;
};

} // namespace engine
