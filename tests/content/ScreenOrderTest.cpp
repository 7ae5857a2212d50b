// The main scene's screens draw in the order a player expects: the shops and
// the pop-ups over the HUD (health bars, banner), the coin counter over the
// pop-ups that pay into it, the dialogs over everything.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

int OrderOf(const engine::Ref<game::UIScreen>& screen) {
    const engine::RectTransform* rect = screen ? screen->Get<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    EXPECT_NE(canvas, nullptr);
    return canvas ? canvas->sortOrder : 0;
}

TEST(ScreenOrderTest, PopUpsAndShopsDrawAboveTheHudAndTheCounterAboveThePopUps) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.RunUntilScene("MainScene", 5.0));
    game.Step();
    const game::UIController& hub = *game::UIController::instance;
    const int hud = std::max(OrderOf(hub.uiPlayerHealth), OrderOf(hub.uiLevel));
    for (const auto* popup : {&hub.uiReward, &hub.uiPrizeBox, &hub.uiFrutties, &hub.uiSkins}) {
        EXPECT_GT(OrderOf(*popup), hud);
    }
    EXPECT_GT(OrderOf(hub.uiCoins), OrderOf(hub.uiReward)) << "reward coins fly onto a visible counter";
    EXPECT_GT(OrderOf(hub.uiQuit), OrderOf(hub.uiCoins));
    EXPECT_GT(OrderOf(hub.uiPause), OrderOf(hub.uiPrizeBox));
}

} // namespace
