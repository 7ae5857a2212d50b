/*
 * Computes where interface rects lie, as pure functions with no shared state. ChildRect places a
 * child in its parent, LocalToParent turns that rect into a matrix, and CanvasToScreen supplies
 * the last step to pixels. Bounds and ScreenToLocal work on the product of such matrices, forwards
 * and backwards.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiLayout::CanvasScale(glm::vec2 referenceResolution, float matchWidthOrHeight, int screenWidth,
                            int screenHeight) {
    // The ratios below need positive sizes for their division and logarithm; a minimised window of
    // 0 x 0 gets scale 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // Reference 1000 x 500 in a 2000 x 500 window gives logs 1 and 0; match 0.5 blends them to
    // 0.5, a scale of about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiRect UiLayout::ChildRect(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                           glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    const glm::vec2 cornerMin = parentSize * anchorMin;
    const glm::vec2 cornerMax = parentSize * anchorMax;
    // Stretched across a 200 wide parent (anchors 0 and 1) with sizeDelta -20 and pivot 0.5, the
    // width is 180, the pivot lands at 100 and the left edge at 10.
    const glm::vec2 size = (cornerMax - cornerMin) + sizeDelta;
    const glm::vec2 pivotPoint = cornerMin + (cornerMax - cornerMin) * pivot + anchoredPosition;
    const glm::vec2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

glm::mat3 UiLayout::LocalToParent(const UiRect& rect, glm::vec2 pivot, glm::vec2 scale,
                                  float rotationDegrees) {
    // translate(pivot in parent) * rotate * scale * translate(-pivot in local)
    const glm::vec2 pivotLocal = rect.Size() * pivot;
    const glm::vec2 pivotParent = rect.Min() + pivotLocal;
    const float radians = glm::radians(rotationDegrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const glm::vec2 col0 = glm::vec2(c, s) * scale.x;
    const glm::vec2 col1 = glm::vec2(-s, c) * scale.y;
    // Chosen so that the pivot maps onto itself in the parent, whatever the scale and rotation.
    const glm::vec2 offset = pivotParent - (col0 * pivotLocal.x + col1 * pivotLocal.y);
    return glm::mat3(glm::vec3(col0, 0.0f), glm::vec3(col1, 0.0f), glm::vec3(offset, 1.0f));
}

glm::mat3 UiLayout::CanvasToScreen(float canvasScale, int screenHeight) {
    // At scale 2 on a 600 pixel high screen, canvas point (10, 20) becomes pixel (20, 560).
    return glm::mat3(glm::vec3(canvasScale, 0, 0), glm::vec3(0, -canvasScale, 0),
                     glm::vec3(0, static_cast<float>(screenHeight), 1));
}

UiRect UiLayout::Bounds(const glm::mat3& m, glm::vec2 size) {
    const glm::vec2 corners[4] = {Apply(m, {0, 0}), Apply(m, {size.x, 0}), Apply(m, size),
                                  Apply(m, {0, size.y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ScreenRect UiLayout::ScreenBounds(const glm::mat3& m, glm::vec2 size) {
    const UiRect r = Bounds(m, size);
    return {r.x, r.y, r.width, r.height};
}

bool UiLayout::ScreenToLocal(const glm::mat3& localToScreen, glm::vec2 screenPoint, glm::vec2& local) {
    const float det = localToScreen[0][0] * localToScreen[1][1] - localToScreen[1][0] * localToScreen[0][1];
    // The inverse divides by this determinant; on false, `local` is left as it was.
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    local = Apply(glm::inverse(localToScreen), screenPoint);
    return true;
}

} // namespace engine
