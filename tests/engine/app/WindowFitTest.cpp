#include "engine/app/WindowFit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::WindowFit;

TEST(WindowFitTest, ChoosesTheWindowForEachDisplay) {
    struct Case {
        const char* name;
        glm::ivec2 usable;
        std::optional<glm::ivec2> asked;
        glm::ivec2 size;
        bool shrunk;
    };
    const std::vector<Case> cases = {
        // No size asked: the largest portrait window below the panels.
        {"laptop 1366x768 with a panel", {1366, 740}, std::nullopt, {416, 739}, false},
        {"1280x1024", {1280, 1024}, std::nullopt, {576, 1024}, false},
        {"1920x1080 with a panel", {1920, 1053}, std::nullopt, {592, 1052}, false},
        {"a portrait monitor", {1080, 1920}, std::nullopt, {1080, 1920}, false},
        {"narrow and tall", {400, 2000}, std::nullopt, {400, 711}, false},
        // Too short for a 360 wide 9:16 window: 360 wide all the same.
        {"netbook 1024x600", {1024, 576}, std::nullopt, {360, 576}, false},
        {"smaller than 360", {300, 500}, std::nullopt, {281, 499}, false},
        // An asked size is kept while it fits, else shrunk in its own shape.
        {"asked too tall", {1366, 740}, glm::ivec2{540, 960}, {416, 740}, true},
        {"asked fits exactly", {1280, 1024}, glm::ivec2{540, 960}, {540, 960}, false},
        {"asked landscape too wide", {1366, 740}, glm::ivec2{1920, 1080}, {1316, 740}, true},
        {"asked tiny", {1366, 740}, glm::ivec2{64, 64}, {64, 64}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFit fit = WindowFit::For(c.usable, c.asked);
        EXPECT_TRUE(fit.fits);
        EXPECT_EQ(fit.size, c.size);
        EXPECT_EQ(fit.shrunk, c.shrunk);
        EXPECT_LE(fit.size.x, c.usable.x);
        EXPECT_LE(fit.size.y, c.usable.y);
    }
}

TEST(WindowFitTest, NoWindowFitsAnAreaBelowTheSmallestWindow) {
    EXPECT_FALSE(WindowFit::For({63, 800}, std::nullopt).fits);
    EXPECT_FALSE(WindowFit::For({800, 10}, glm::ivec2{540, 960}).fits);
    EXPECT_TRUE(WindowFit::For({64, 64}, std::nullopt).fits);
}

} // namespace
