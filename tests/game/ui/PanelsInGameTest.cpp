/*
 * Boots the complete game through the harness and checks the panels in the running main scene. The
 * constructor waits for that scene, so each test begins with the hub in place, lets a second pass
 * for the menu to open, and then acts by button or key.
 */
#include "content/scenes/MainScene.h"
#include "engine/ui/Button.h"
#include "game/data/Var.h"
#include "game/shop/UIMain.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGdprMenu.h"
#include "game/ui/UIQuit.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The whole game, booted as the executable boots it, on a fresh install.
class PanelsInGameTest : public ::testing::Test {
protected:
    // A constructor cannot use the fatal ASSERT macros, so a boot that takes over 30 s is recorded
    // as a failure without stopping the test.
    PanelsInGameTest() { EXPECT_TRUE(harness.RunUntilScene(content::MAIN_SCENE, 30.0)); }
    UIController& Hub() { return *UIController::instance; }
    // An unset screen counts as hidden.
    static bool Shown(const engine::Ref<UIScreen>& screen) {
        return screen && screen->Object().ActiveInHierarchy();
    }

    testing_support::GameHarness harness;
};

TEST_F(PanelsInGameTest, AFreshInstallShowsThePrivacyNoticeAndTheMainMenu) {
    harness.RunFor(1.0);
    EXPECT_TRUE(Var::GetGdprShown());
    EXPECT_TRUE(Shown(Hub().uiGdpr));
    EXPECT_TRUE(Shown(Hub().uiMain)) << "the menu opens 0.5 s in, under the notice";
    auto& notice = dynamic_cast<UIGdprMenu&>(*Hub().uiGdpr);
    for (engine::Button* button : notice.Object().GetAllInChildren<engine::Button>()) {
        if (button->Object().Name() == "AcceptButton") {
            EXPECT_TRUE(button->Click());
        }
    }
    // No frame runs after the click, so the notice must close within it. If no accept button was
    // found, this fails too.
    EXPECT_FALSE(Shown(Hub().uiGdpr));
}

TEST_F(PanelsInGameTest, TheBackKeyOpensTheQuitDialogOverTheArenaAndClosesIt) {
    harness.RunFor(1.0);
    harness.PressKey(engine::Key::ESCAPE);
    EXPECT_TRUE(Shown(Hub().uiQuit));
    harness.RunFor(0.5);
    EXPECT_EQ(harness.Engine().time.TimeScale(), 0.0f);
    // The same key closes the dialog, and time must run again at once.
    harness.PressKey(engine::Key::ESCAPE);
    EXPECT_FALSE(Shown(Hub().uiQuit));
    EXPECT_EQ(harness.Engine().time.TimeScale(), 1.0f);
}

} // namespace
} // namespace game
