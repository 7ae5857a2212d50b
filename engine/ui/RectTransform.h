#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

// Places a widget inside its parent's rect (see UiLayout for the spaces).
// Canvas units, y up: anchoredPosition (0, 100) moves the widget up. The
// object's Transform contributes its local scale (x, y) and its z rotation
// (degrees, counter-clockwise), both applied about the pivot; its local
// position is ignored. A parent without a RectTransform passes its own parent
// rect through; the Canvas object's rect is the whole canvas.
class RectTransform : public Component {
public:
    // Designer settings.
    glm::vec2 anchorMin{0.5f, 0.5f}; // fractions of the parent rect
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of this rect
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Stretches to the parent's rect with equal margins (canvas units).
    void StretchToParent(float margin = 0.0f);

    // This rect in the parent's local space, before this object's own scale
    // and rotation.
    UiRect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // Axis-aligned bounds in canvas space (y up, origin bottom left of the canvas).
    UiRect GetCanvasRect() const;
    // Axis-aligned bounds in screen pixels, origin top left, y down, at the
    // canvas's ScreenSize().
    ScreenRect GetScreenRect() const;

    // Placements of this rect's local space (scale and rotation of every
    // ancestor included).
    glm::mat3 LocalToCanvas() const;
    glm::mat3 LocalToScreen() const;
    // Exact test against the (possibly turned) rect, for hit tests; pointer
    // positions are window pixels, origin top left.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The canvas this widget belongs to, or null when it is under none (it
    // then lays out against the default reference resolution at scale 1).
    Canvas* GetCanvas() const;

    // The rect an object lays out its children in: size and placement of its
    // local space in canvas space. Works for any object under a canvas,
    // with or without a RectTransform.
    static void Resolve(const SceneObject& object, glm::vec2& size, glm::mat3& localToCanvas);
};

} // namespace engine
