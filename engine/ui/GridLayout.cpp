/*
 * Works in two passes over the children: the first counts those that take part, since centring
 * needs the block's full size, and the second writes each one's rect. Both passes must apply the
 * same filter, or the block would be sized for a different number of cells than are placed.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void GridLayout::OnEnable() {
    Layout();
}

void GridLayout::OnAfterUpdate() {
    Layout();
}

void GridLayout::Layout() {
    int count = 0;
    for (const Transform* child : GetTransform().Children()) {
        if (child->Object().ActiveSelf() && child->Object().Get<RectTransform>()) {
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    glm::vec2 size;
    glm::mat3 toCanvas;
    RectTransform::Resolve(Object(), size, toCanvas);

    const int perRow = columns > 0 ? std::min(columns, count) : count;
    // Rounds up so a partial last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = columns > 0 ? (count + columns - 1) / columns : 1;
    const glm::vec2 block{perRow * cellSize.x + (perRow - 1) * spacing.x,
                          rows * cellSize.y + (rows - 1) * spacing.y};
    const bool centreX = alignment == Alignment::MIDDLE_CENTER;
    const bool centreY = alignment != Alignment::UPPER_LEFT;
    // From the top-left corner, y downwards.
    const glm::vec2 start{centreX ? (size.x - block.x) * 0.5f : padding.x,
                          centreY ? (size.y - block.y) * 0.5f : padding.y};

    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        RectTransform* rect = child->Object().Get<RectTransform>();
        if (!child->Object().ActiveSelf() || !rect) {
            continue;
        }
        const int column = columns > 0 ? index % columns : index;
        const int row = columns > 0 ? index / columns : 0;
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        // The pivot is the cell's centre, hence the half cell; y is negated because anchored
        // positions run upwards. With start.x 40, cells of 100 and spacing 10, column 1 sits at 40
        // + 110 + 50 = 200.
        rect->anchoredPosition = {start.x + column * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                  -(start.y + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
        ++index;
    }
}

} // namespace engine
