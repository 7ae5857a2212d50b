/*
 * Stores the keys of one bone and turns them into segments that are cheap to sample. Each Rotate,
 * Position or Scale call inserts its key in time order and then solves that whole channel again,
 * because a new key also changes the tangents of its neighbours. Sample finds the segment around a
 * time and evaluates it as a line or a cubic Hermite curve. Rotations take the same path as
 * vectors: Log maps them to rotation vectors relative to the segment's first key, and Exp maps the
 * result back.
 */
#include "engine/animation/BoneTrack.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keys closer than this (seconds) share a time.
constexpr float KEY_EPSILON = 1e-5f;

// Rotation vector (axis times radians) of a unit quaternion, the short way round.
glm::vec3 Log(glm::quat q) {
    // q and -q are the same rotation; the one with w >= 0 has an angle of at most 180 degrees.
    if (q.w < 0.0f) {
        q = -q;
    }
    glm::vec3 v(q.x, q.y, q.z);
    float sine = glm::length(v);
    // Near zero the general formula would divide by a vanishing sine; there the angle is about
    // twice the sine, so 2v is its limit.
    if (sine < 1e-7f) {
        return 2.0f * v;
    }
    return v * (2.0f * std::atan2(sine, q.w) / sine);
}

// The inverse of Log: a rotation vector back to a unit quaternion. Tiny angles use the first-order
// form, which avoids dividing by zero, and are normalised because that form is not exactly unit
// length.
glm::quat Exp(const glm::vec3& r) {
    float angle = glm::length(r);
    if (angle < 1e-7f) {
        return glm::normalize(glm::quat(1.0f, 0.5f * r.x, 0.5f * r.y, 0.5f * r.z));
    }
    float k = std::sin(0.5f * angle) / angle;
    return glm::quat(std::cos(0.5f * angle), r.x * k, r.y * k, r.z * k);
}

// Cubic from p0 at s = 0 to p1 at s = 1, with m0 and m1 as its derivatives by s at those ends.
glm::vec3 Hermite(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& m0, const glm::vec3& m1,
                  float s) {
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * p0 + (s3 - 2.0f * s2 + s) * m0 + (3.0f * s2 - 2.0f * s3) * p1 +
           (s3 - s2) * m1;
}

// Catmull-Rom slope (value per second) at key k, from its neighbours; flat at
// the open ends of a track, and taken across the seam of a wrapping one.
template <class Key, class ValueAt>
glm::vec3 Slope(const std::vector<Key>& keys, int k, bool wraps, float duration, ValueAt valueAt) {
    int n = static_cast<int>(keys.size());
    int prev = k - 1;
    int next = k + 1;
    float prevTime = 0.0f;
    float nextTime = 0.0f;
    if (k > 0 && k < n - 1) {
        prevTime = keys[prev].time;
        nextTime = keys[next].time;
    } else if (!wraps) {
        return glm::vec3(0.0f);
    } else if (k == 0) {
        // The last key sits at the same instant of the loop as the first, so the neighbour before
        // the seam is the one at n - 2. With keys at 0, 0.4 and 1 in a 1 second clip it moves to
        // 0.4 - 1 = -0.6, and the slope spans -0.6 to 0.4.
        prev = n - 2;
        prevTime = keys[prev].time - duration;
        nextTime = keys[next].time;
    } else {
        // Mirrors the case above: key 1 is shifted one duration later, so the same keys span 0.4
        // to 1.4. When the first and last values agree, both ends get the same slope and the seam
        // shows no kink.
        next = 1;
        prevTime = keys[prev].time;
        nextTime = keys[next].time + duration;
    }
    return (valueAt(next) - valueAt(prev)) / (nextTime - prevTime);
}

// Three keys are the minimum, since the slope across the seam needs an inner key besides the two
// at the ends.
template <class Key> bool Wraps(const std::vector<Key>& keys, bool loops, float duration) {
    return loops && keys.size() >= 3 && keys.front().time <= KEY_EPSILON &&
           keys.back().time >= duration - KEY_EPSILON;
}

} // namespace

BoneTrack::BoneTrack(std::string path, float clipDuration, bool clipLoops)
    : path_(std::move(path)), clipDuration_(clipDuration), clipLoops_(clipLoops) {
}

uint8_t BoneTrack::Channels() const {
    uint8_t channels = 0;
    if (!rotation_.keys.empty()) {
        channels |= BonePose::ROTATION;
    }
    if (!position_.keys.empty()) {
        channels |= BonePose::POSITION;
    }
    if (!scale_.keys.empty()) {
        channels |= BonePose::SCALE;
    }
    return channels;
}

BoneTrack& BoneTrack::Rotate(float time, const glm::vec3& eulerDegrees, Interpolation mode) {
    return Rotate(time, Transform::FromEuler(eulerDegrees), mode);
}

BoneTrack& BoneTrack::Rotate(float time, const glm::quat& rotation, Interpolation mode) {
    Insert(rotation_, RotationKey{time, glm::normalize(rotation), mode});
    Solve(rotation_);
    return *this;
}

BoneTrack& BoneTrack::Position(float time, const glm::vec3& position, Interpolation mode) {
    Insert(position_, VectorKey{time, position, mode});
    Solve(position_);
    return *this;
}

BoneTrack& BoneTrack::Scale(float time, const glm::vec3& scale, Interpolation mode) {
    Insert(scale_, VectorKey{time, scale, mode});
    Solve(scale_);
    return *this;
}

// Keeps the keys sorted and more than KEY_EPSILON apart, so the spans that Solve divides by are
// never zero. The search starts one epsilon early in order to find an existing key on either side
// of the new time.
template <class Key> void BoneTrack::Insert(Channel<Key>& channel, const Key& key) {
    FRUTTY_ASSERT(key.time >= -KEY_EPSILON && key.time <= clipDuration_ + KEY_EPSILON,
                  "put keys inside the clip: 0 <= time <= the clip's duration");
    auto& keys = channel.keys;
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time - KEY_EPSILON,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys.end() && std::abs(at->time - key.time) <= KEY_EPSILON) {
        *at = key;
    } else {
        keys.insert(at, key);
    }
}

void BoneTrack::Solve(Channel<VectorKey>& channel) const {
    const auto& keys = channel.keys;
    bool wraps = Wraps(keys, clipLoops_, clipDuration_);
    auto valueAt = [&keys](int j) { return keys[j].value; };
    channel.segments.clear();
    for (int i = 0; i + 1 < static_cast<int>(keys.size()); ++i) {
        float span = keys[i + 1].time - keys[i].time;
        Segment segment;
        segment.startTime = keys[i].time;
        segment.inverseSpan = 1.0f / span;
        // The mode belongs to the key being travelled to, so the first key's own mode has no
        // effect.
        segment.interpolation = keys[i + 1].interpolation;
        segment.p0 = keys[i].value;
        segment.p1 = keys[i + 1].value;
        // Slopes are per second but the curve runs over s in 0..1, so they are scaled by the span:
        // 2 units per second over 0.5 seconds gives a tangent of 1.
        segment.m0 = Slope(keys, i, wraps, clipDuration_, valueAt) * span;
        segment.m1 = Slope(keys, i + 1, wraps, clipDuration_, valueAt) * span;
        channel.segments.push_back(segment);
    }
}

void BoneTrack::Solve(Channel<RotationKey>& channel) const {
    const auto& keys = channel.keys;
    bool wraps = Wraps(keys, clipLoops_, clipDuration_);
    channel.segments.clear();
    for (int i = 0; i + 1 < static_cast<int>(keys.size()); ++i) {
        // Undoes the first key's rotation, so that key maps to zero and p0 can keep its default.
        // The neighbours used for the slopes are measured in this same frame, which is what makes
        // their differences meaningful.
        glm::quat toBase = glm::conjugate(keys[i].value);
        auto valueAt = [&keys, &toBase](int j) { return Log(toBase * keys[j].value); };
        float span = keys[i + 1].time - keys[i].time;
        Segment segment;
        segment.startTime = keys[i].time;
        segment.inverseSpan = 1.0f / span;
        segment.interpolation = keys[i + 1].interpolation;
        segment.base = keys[i].value;
        segment.p1 = valueAt(i + 1);
        segment.m0 = Slope(keys, i, wraps, clipDuration_, valueAt) * span;
        segment.m1 = Slope(keys, i + 1, wraps, clipDuration_, valueAt) * span;
        channel.segments.push_back(segment);
    }
}

const BoneTrack::Segment* BoneTrack::Find(const std::vector<Segment>& segments, float time, float& s) {
    auto after = std::upper_bound(segments.begin(), segments.end(), time,
                                  [](float t, const Segment& segment) { return t < segment.startTime; });
    // A time before the first key takes the first segment, and one past the last key takes the
    // last; the clamp then holds the end value. With keys at 0.2 and 0.6, time 0.3 gives s = 0.1 *
    // 2.5 = 0.25.
    const Segment& segment = after == segments.begin() ? segments.front() : *(after - 1);
    s = std::clamp((time - segment.startTime) * segment.inverseSpan, 0.0f, 1.0f);
    return &segment;
}

glm::vec3 BoneTrack::SampleVector(const Channel<VectorKey>& channel, float time) {
    // A single key makes no segment and holds its value at all times. Sample calls this only for
    // channels with keys, so front() exists.
    if (channel.segments.empty()) {
        return channel.keys.front().value;
    }
    float s = 0.0f;
    const Segment& segment = *Find(channel.segments, time, s);
    if (segment.interpolation == Interpolation::LINEAR) {
        return segment.p0 + (segment.p1 - segment.p0) * s;
    }
    return Hermite(segment.p0, segment.p1, segment.m0, segment.m1, s);
}

glm::quat BoneTrack::SampleRotation(const Channel<RotationKey>& channel, float time) {
    if (channel.segments.empty()) {
        return channel.keys.front().value;
    }
    float s = 0.0f;
    const Segment& segment = *Find(channel.segments, time, s);
    // Scaling one rotation vector by s turns about a fixed axis at constant speed, which is a
    // slerp.
    glm::vec3 turn = segment.interpolation == Interpolation::LINEAR
                         ? segment.p1 * s
                         : Hermite(glm::vec3(0.0f), segment.p1, segment.m0, segment.m1, s);
    return segment.base * Exp(turn);
}

void BoneTrack::Sample(float time, BonePose& pose) const {
    if (!rotation_.keys.empty()) {
        pose.rotation = SampleRotation(rotation_, time);
    }
    if (!position_.keys.empty()) {
        pose.position = SampleVector(position_, time);
    }
    if (!scale_.keys.empty()) {
        pose.scale = SampleVector(scale_, time);
    }
}

} // namespace engine
