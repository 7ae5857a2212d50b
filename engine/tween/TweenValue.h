/*
 * Converts float, vector and quaternion values to and from the glm::vec4 in which tweens carry
 * them. Unused components are packed as zero and dropped again on unpacking, so glm::vec2(3, 4)
 * travels as (3, 4, 0, 0).
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How a tweenable value type is stored inside a tween: every value travels as
// a glm::vec4 so that one record type serves them all.
template <class T> struct TweenValue {
    // The condition depends on T, so it fails only when an unsupported type is actually used, not
    // when the template is parsed.
    static_assert(sizeof(T) == 0, "tween float, glm::vec2, glm::vec3, glm::vec4 or glm::quat values");
};

template <> struct TweenValue<float> {
    static constexpr int COMPONENTS = 1;
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

template <> struct TweenValue<glm::vec2> {
    static constexpr int COMPONENTS = 2;
    static glm::vec4 Pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <> struct TweenValue<glm::vec3> {
    static constexpr int COMPONENTS = 3;
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <> struct TweenValue<glm::vec4> {
    static constexpr int COMPONENTS = 4;
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <> struct TweenValue<glm::quat> {
    static constexpr int COMPONENTS = 4;
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    // The packed order is x, y, z, w, while glm's four-float constructor takes w first, hence the
    // reordering.
    static glm::quat Unpack(const glm::vec4& v) { return {v.w, v.x, v.y, v.z}; }
};

} // namespace engine
