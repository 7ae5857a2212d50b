#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a designer curve. Tangents are slopes (value per unit of time)
// on the left (in) and right (out) of the key; an infinite tangent holds the
// previous key's value until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed curve as a scene designer draws it: cubic Hermite between keys,
// clamped to the first and last key outside them. Used as a tween easing
// (time 0..1 of the tween maps onto the curve's first..last key) and as plain data.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Keyframe> keys);

    // A straight line between two keys.
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends (zero tangents): starts slow, ends slow.
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Inserts a key in time order; a key at the time of an existing key replaces it.
    void AddKey(const Keyframe& key);
    // Removes every key (keeps the storage).
    void Clear() { keys_.clear(); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // 0 for an empty curve.
    float Evaluate(float time) const;
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
