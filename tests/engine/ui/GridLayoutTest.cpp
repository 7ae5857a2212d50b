/*
 * Checks where a grid places its children, in canvas space, after a frame has run. Each test
 * builds a parent with a grid and some small children, lets the engine do the layout, then reads
 * back the children's rectangles. One covers a centred block with an unfilled last row, the other
 * a row that must be laid out again after its parent changes.
 */
#include "engine/ui/GridLayout.h"
#include "tests/engine/ui/WidgetTestScene.h"

namespace {

using engine::GridLayout;
using engine::SceneObject;

// Widgets are added by their centre relative to the parent, but the results are read in canvas
// space, where y grows upwards and the canvas is 1080 x 1920.
class GridLayoutTest : public WidgetTestScene {
protected:
    // The centre of a child's rect in canvas space.
    glm::vec2 CentreOf(const SceneObject& child) const {
        return child.Get<engine::RectTransform>()->GetCanvasRect().Center();
    }
};

TEST_F(GridLayoutTest, CellsFillRowsFromTheTopLeftAndACentredBlockStaysCentred) {
    SceneObject& page = AddWidget("Page", {0, 0}, {1000, 600});
    auto& grid = page.Add<GridLayout>();
    grid.cellSize = {300, 250};
    grid.spacing = {20, 40};
    grid.columns = 3;
    grid.alignment = GridLayout::Alignment::MIDDLE_CENTER;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&AddWidget("Cell", {0, 0}, {10, 10}, &page));
    }
    SceneObject& hidden = AddWidget("Hidden", {0, 0}, {10, 10}, &page);
    hidden.SetActive(false);
    engine.Frame(FRAME);

    // Block 940 x 540 in the middle of the 1000 x 600 page centred at (540, 960).
    const glm::vec2 expected[] = {{220, 1105}, {540, 1105}, {860, 1105}, {220, 815}, {540, 815}};
    // The width is 3 * 300 + 2 * 20 = 940 and the height 2 * 250 + 40 = 540, so the block starts
    // at x = 70 and its top is at y = 1230. The first centre is (70 + 150, 1230 - 125) = (220,
    // 1105), and steps of 320 and 290 give the others. The two cells of the last row stay under
    // the first two columns and are not centred.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(CentreOf(*cells[i]).x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(CentreOf(*cells[i]).y, expected[i].y, 0.01f) << i;
        EXPECT_EQ(cells[i]->Get<engine::RectTransform>()->Size(), glm::vec2(300, 250));
    }
    EXPECT_EQ(hidden.Get<engine::RectTransform>()->Size(), glm::vec2(10, 10))
        << "inactive children keep their place";
}

TEST_F(GridLayoutTest, ARowOfPagesFollowsItsParentWhenItIsWidened) {
    SceneObject& content = AddWidget("Content", {0, 0}, {1000, 700});
    auto& rect = *content.Get<engine::RectTransform>();
    // Anchors and pivot in the top left corner make the position that of the content's top left
    // corner, so widening it later extends it to the right only.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    auto& row = content.Add<GridLayout>();
    row.cellSize = {1000, 700};
    std::vector<SceneObject*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(&AddWidget("Page", {0, 0}, {10, 10}, &content));
    }
    engine.Frame(FRAME);
    // The first frame has already laid the pages out at the old width, so the second must notice
    // the change. With the left edge at -1000, the pages start at -1000, 0 and 1000.
    rect.sizeDelta.x = 3000; // widened to hold the pages, as a pager does
    rect.anchoredPosition.x = -1000;
    engine.Frame(FRAME);
    for (int i = 0; i < 3; ++i) {
        const engine::UiRect r = pages[i]->Get<engine::RectTransform>()->GetCanvasRect();
        EXPECT_NEAR(r.x, -1000.0f + 1000.0f * i, 0.01f) << "side by side from the content's left edge";
        EXPECT_NEAR(r.y + r.height, 1920.0f, 0.01f) << "top aligned";
    }
}

} // namespace
