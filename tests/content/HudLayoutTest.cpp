// The labels of the main scene's screens keep clear of the icons and buttons
// beside them on a portrait phone: the health bars' name lines of the corner
// buttons and, as they slide in too, of the coin counter and the level
// banner below; the reward's amount of its coin.
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHealth.h"
#include "game/ui/UIReward.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

engine::ScreenRect RectOf(const engine::SceneObject& object) {
    const engine::RectTransform* rect = object.Get<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << object.Name();
    return rect ? rect->GetScreenRect() : engine::ScreenRect{};
}

// The gap between two rects, negative when they overlap (pixels).
float Gap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float across = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
    const float down = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
    return std::max(across, down);
}

TEST(HudLayoutTest, LabelsKeepClearOfTheIconsAndButtonsBesideThem) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.RunUntilScene("MainScene", 5.0));
    game.Step();
    const game::UIController& hub = *game::UIController::instance;
    const engine::ScreenRect counter = RectOf(hub.uiCoins->Object());
    const engine::ScreenRect corner = RectOf(*hub.settingsButton);

    const engine::ScreenRect banner = RectOf(hub.uiLevel->Object());
    for (const engine::Ref<game::UIScreen>* bar : {&hub.uiPlayerHealth, &hub.uiBotHealth}) {
        auto& health = dynamic_cast<game::UIHealth&>(**bar);
        SCOPED_TRACE(health.Object().Name());
        health.wrapper->anchoredPosition.y = health.defaultY + game::UIHealth::SLIDE_DISTANCE;
        EXPECT_GE(Gap(RectOf(health.nameAndLevel->Object()), counter), 0.0f)
            << "the name line slides in under the coin counter";
        health.wrapper->anchoredPosition.y = health.defaultY;
        const engine::ScreenRect name = RectOf(health.nameAndLevel->Object());
        EXPECT_GE(Gap(name, counter), 0.0f);
        EXPECT_GE(Gap(name, corner), 0.0f) << "the name line crowds the settings button";
        EXPECT_GE(Gap(RectOf(health.wrapper->Object()), banner), 0.0f) << "the level banner covers the bar";
    }

    const auto& reward = dynamic_cast<const game::UIReward&>(*hub.uiReward);
    const engine::ScreenRect coin = RectOf(reward.coinImage->Object());
    const engine::ScreenRect amount = RectOf(reward.rewardAmountText->Object());
    // The amount's outline and drop shadow reach out past its glyphs, and a "+" starts at the rect's edge.
    EXPECT_GE(amount.x - (coin.x + coin.width), reward.rewardAmountText->fontSize * 0.3f);
}

} // namespace
