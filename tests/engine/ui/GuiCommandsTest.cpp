/*
 * Checks the immediate-mode drawing queue and its conversion to vertices. Drawing calls append
 * commands with the current tint already multiplied in, and beginning a new frame empties the
 * queue and sets the screen size. The batcher then turns the queued rectangles into triangles in
 * pixel coordinates.
 */
#include "engine/ui/Gui.h"
#include "engine/ui/UiBatcher.h"

#include <gtest/gtest.h>

namespace {

using engine::Gui;

TEST(GuiCommandsTest, BeginClearsTheQueueAndTheTintAppliesToEachCommand) {
    Gui gui;
    gui.Begin(540, 960);
    gui.DrawRect({0, 0, 540, 960}, {1, 1, 1, 1});
    gui.Begin(800, 600);
    EXPECT_TRUE(gui.Commands().empty());
    EXPECT_EQ(gui.ScreenWidth(), 800);
    EXPECT_EQ(gui.ScreenHeight(), 600);

    // The tint multiplies channel by channel: the rectangle's (0.2, 1, 1, 1) becomes (0.2, 0.5, 1,
    // 0.5), and the label's alpha of 1 becomes 0.5.
    gui.SetColor({1, 0.5f, 1, 0.5f});
    gui.DrawRect({10, 20, 30, 40}, {0.2f, 1, 1, 1});
    gui.Label({0, 0, 800, 16}, "16.7 ms (60 fps)", 16, {0, 0, 0.5f, 1});
    ASSERT_EQ(gui.Commands().size(), 2u);
    EXPECT_EQ(gui.Commands()[0].kind, Gui::Command::Kind::RECT);
    EXPECT_EQ(gui.Commands()[0].color, glm::vec4(0.2f, 0.5f, 1, 0.5f));
    EXPECT_EQ(gui.Commands()[1].kind, Gui::Command::Kind::LABEL);
    EXPECT_EQ(gui.Commands()[1].text, "16.7 ms (60 fps)");
    EXPECT_EQ(gui.Commands()[1].fontSize, 16);
    EXPECT_EQ(gui.Commands()[1].color, glm::vec4(0, 0, 0.5f, 0.5f));

    gui.Begin(800, 600);
    // Shorter than the previous label on purpose: 10 characters over 16 would leave "0 fps)" at
    // the end if the old text were not cleared.
    gui.Label({0, 0, 800, 16}, "next frame", 16, {1, 1, 1, 1});
    EXPECT_EQ(gui.Commands().back().text, "next frame") << "a reused label buffer holds only the new text";
}

TEST(GuiCommandsTest, RectsBecomePixelQuads) {
    Gui gui;
    gui.Begin(800, 600);
    gui.DrawRect({0, 0, 800, 600}, {0, 0, 0, 0.5f});
    gui.DrawRect({10, 10, 0, 50}, {1, 1, 1, 1}); // empty: skipped
    engine::UiBatcher batcher;
    engine::UiDrawList list;
    batcher.AddGui(gui, list);
    // Two triangles of three vertices for the first rectangle. The one with zero width adds none,
    // otherwise there would be 12.
    ASSERT_EQ(list.Vertices().size(), 6u);
    for (const engine::UiVertex& v : list.Vertices()) {
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 800);
        EXPECT_TRUE(v.position.y == 0 || v.position.y == 600);
        EXPECT_EQ(v.color, glm::vec4(0, 0, 0, 0.5f));
    }
}

} // namespace
