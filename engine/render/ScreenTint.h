#pragma once

#include <glm/glm.hpp>

namespace engine {

// What a translucent plain colour over the whole screen (a dimmer) does to
// every pixel under it: colour c becomes c * keep + add. Blending is linear,
// so whoever draws those pixels can apply it as they are drawn and the same
// picture comes out, up to rounding, without the full-screen blend (a
// software rasteriser pays for every pixel of one). keep 0: nothing drawn
// before shows at all.
struct ScreenTint {
    glm::vec3 add{0.0f};
    float keep = 1.0f;

    // The tint of `color` (straight alpha) blended over everything.
    static ScreenTint Of(const glm::vec4& color) { return {glm::vec3(color) * color.a, 1.0f - color.a}; }
    // An opaque cover's: nothing under it shows.
    static ScreenTint Hiding() { return {glm::vec3(0.0f), 0.0f}; }
    // This tint, then `over` on top of it.
    ScreenTint Then(const ScreenTint& over) const { return {add * over.keep + over.add, keep * over.keep}; }
    glm::vec3 Apply(const glm::vec3& color) const { return color * keep + add; }
    bool Hides() const { return keep <= 0.0f; }
    bool operator==(const ScreenTint&) const = default;
};

} // namespace engine
