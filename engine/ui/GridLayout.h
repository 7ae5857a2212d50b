#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Places the object's active children that have a RectTransform in a grid of
// equal cells, in child order, row by row from the top left: a row of pages
// (columns 0) or a page's grid of item cells. Each child gets point anchors
// at the top-left corner, a centred pivot, the cell size and its place; the
// layout owns those fields. Lengths are the object's local canvas units.
//
// Lays out when enabled and after every frame's updates, so children added
// during the frame and a parent that was widened or shrunk (the drag-scroll
// view's content when pages are added) are placed before the frame is drawn.
class GridLayout : public Component {
public:
    enum class Alignment {
        UPPER_LEFT,    // the block of cells starts at the top-left corner (after padding)
        MIDDLE_LEFT,   // left edge, centred vertically
        MIDDLE_CENTER, // centred both ways
    };

    // Designer settings.
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    glm::vec2 padding{0.0f}; // from the left and top edges (ignored on a centred axis)
    int columns = 0;         // cells per row; 0 keeps every child in one row
    Alignment alignment = Alignment::UPPER_LEFT;

    // Places the children now (the hooks call it; a caller needs it only to
    // read positions in the same frame as a change).
    void Layout();

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;
};

} // namespace engine
