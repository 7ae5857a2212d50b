#pragma once

#include "engine/ui/Gui.h"

#include <glm/glm.hpp>

namespace engine {

// A rectangle in canvas units, y up: (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// The rect math of the widget tree, without GL, so layout, hit tests and
// tests run headless.
//
// Spaces: an element's *local space* has its origin at the bottom-left corner
// of its own rect, in canvas units, y up. *Canvas space* is the local space of
// the canvas (origin bottom left of the screen). *Screen space* is pixels,
// origin top left, y down, as the window and the pointer report them.
// Placements are 2D affine matrices (glm::mat3, column vectors).
class UiLayout {
public:
    // Pixels per canvas unit: the width and height ratios to the reference
    // resolution blended in log2 space by `matchWidthOrHeight` (0 = match
    // width, 1 = match height), so a window twice as wide and half as tall as
    // the reference keeps scale 1 at 0.5.
    static float CanvasScale(glm::vec2 referenceResolution, float matchWidthOrHeight, int screenWidth,
                             int screenHeight);

    // Rect of a child in its parent's local space. The anchors are fractions of
    // the parent rect; the pivot is a fraction of the child's own rect, and
    // anchoredPosition moves the pivot away from the anchor reference point
    // (the anchors' corners blended by the pivot). sizeDelta is what the child
    // adds to the anchors' span (its full size for point anchors).
    static UiRect ChildRect(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                            glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

    // Local space of an element to its parent's local space: moves to `rect`,
    // then scales and turns (degrees, counter-clockwise) about the pivot.
    static glm::mat3 LocalToParent(const UiRect& rect, glm::vec2 pivot, glm::vec2 scale,
                                   float rotationDegrees);

    // Canvas space to screen pixels.
    static glm::mat3 CanvasToScreen(float canvasScale, int screenHeight);

    static glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

    // Axis-aligned bounds of the rect [0, size] mapped by `m` (any space).
    static UiRect Bounds(const glm::mat3& m, glm::vec2 size);
    // The same bounds as a screen rect (`m` maps to screen pixels).
    static ScreenRect ScreenBounds(const glm::mat3& m, glm::vec2 size);

    // Point of screen space in local coordinates of an element placed by
    // `localToScreen`; false when the placement is degenerate (scale 0).
    static bool ScreenToLocal(const glm::mat3& localToScreen, glm::vec2 screenPoint, glm::vec2& local);
};

} // namespace engine
