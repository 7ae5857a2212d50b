/*
 * Checks how the main menu's two shop buttons slide in and out, and how the menu's visibility
 * follows them. Each test builds the panels, waits until the menu has come to rest and only then
 * notes the buttons' positions as their homes. It then shows or hides the menu through the hub, or
 * taps a button, and compares positions after measured spans of time. The order matters, because a
 * home noted during a slide would be a point on the way.
 */
#include "tests/game/ui/PanelsFixture.h"

namespace game::testing {
namespace {

class UIMainTest : public PanelsFixture {
protected:
    engine::RectTransform& Skins() const { return *Menu().skinsButton; }
    engine::RectTransform& Frutties() const { return *Menu().fruttiesButton; }
    // An exact comparison: the slide has to end on the home position itself, not just near it.
    bool SkinsHome() const { return Skins().anchoredPosition == Menu().defaultSkinsButtonPosition; }
    bool FruttiesHome() const { return Frutties().anchoredPosition == Menu().defaultFruttiesPosition; }
    // The start-up's menu, fully in.
    void MenuIn() {
        ASSERT_TRUE(SecondsUntil([this] { return Shown(Menu()); }, 1.0).has_value());
        // Longer than the 0.4 s the slide-in takes, so both buttons are at rest afterwards.
        RunFor(0.5);
    }
};

TEST_F(UIMainTest, SkinsArriveAfterThreeTenthsAndFruttiesATenthLater) {
    BuildPanels();
    MenuIn();
    const glm::vec2 skinsHome = Skins().anchoredPosition;
    const glm::vec2 fruttiesHome = Frutties().anchoredPosition;
    hub->HideMain();
    RunFor(0.5);
    // Set by hand so that the MAIN_MENU seen below can only come from ShowMain.
    match->gameState = GameState::SKINS_MENU; // coming back from a shop

    hub->ShowMain();
    EXPECT_EQ(match->gameState.Get(), GameState::MAIN_MENU);
    EXPECT_TRUE(Skins().Get<engine::Button>()->IsInteractable()) << "interactable at once";
    EXPECT_TRUE(Frutties().Get<engine::Button>()->IsInteractable());
    EXPECT_EQ(Skins().anchoredPosition, glm::vec2(UIMain::OFFSCREEN_X, skinsHome.y));
    EXPECT_EQ(Frutties().anchoredPosition, glm::vec2(UIMain::OFFSCREEN_X, fruttiesHome.y));

    const auto skinsIn = SecondsUntil([this] { return SkinsHome(); }, 1.0);
    // This wait starts when the skins have arrived, so it yields only the extra time, about 0.1 s.
    // The sum of both waits is the time since ShowMain, 0.4 s.
    const auto fruttiesIn = SecondsUntil([this] { return FruttiesHome(); }, 1.0);
    ASSERT_TRUE(skinsIn && fruttiesIn);
    EXPECT_NEAR(*skinsIn, 0.3, 1.5 * FRAME);
    EXPECT_NEAR(*skinsIn + *fruttiesIn, 0.4, 1.5 * FRAME);
    EXPECT_EQ(Skins().anchoredPosition, skinsHome);
    EXPECT_EQ(Frutties().anchoredPosition, fruttiesHome);
}

TEST_F(UIMainTest, HideKillsTheButtonsAtOnceAndFruttiesLeaveFirst) {
    BuildPanels();
    MenuIn();
    const glm::vec2 fruttiesHome = Frutties().anchoredPosition;
    const glm::vec2 skinsHome = Skins().anchoredPosition;

    hub->HideMain();
    // No frame has run since HideMain, so the buttons must be dead from the call itself and not
    // from the first step of the slide.
    EXPECT_FALSE(Frutties().Get<engine::Button>()->Click())
        << "a second tap during the slide-out does nothing";
    EXPECT_FALSE(Skins().Get<engine::Button>()->Click());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Frutties().anchoredPosition.x, UIMain::OFFSCREEN_X);
    EXPECT_LT(Skins().anchoredPosition.x, UIMain::OFFSCREEN_X) << "skins leave a tenth later";
    EXPECT_TRUE(Shown(Menu()));
    // Brings the total to 0.4 s and one frame, just past the end of the later slide.
    RunFor(0.1 + FRAME);
    EXPECT_FALSE(Shown(Menu()));
    EXPECT_EQ(Frutties().anchoredPosition, fruttiesHome) << "back home while hidden";
    EXPECT_EQ(Skins().anchoredPosition, skinsHome);
}

// The show comes at 0.2 s, halfway through the 0.4 s slide-out. The menu must not vanish when the
// old hide would have ended, nor take the buttons' positions of that moment as new homes.
TEST_F(UIMainTest, AShowDuringTheSlideOutKeepsTheMenuWithTheSameHomes) {
    BuildPanels();
    MenuIn();
    const glm::vec2 skinsHome = Skins().anchoredPosition;
    hub->HideMain();
    RunFor(0.2);
    hub->ShowMain();
    RunFor(1.0);
    EXPECT_TRUE(Shown(Menu()));
    EXPECT_EQ(Skins().anchoredPosition, skinsHome);
    EXPECT_EQ(Menu().defaultSkinsButtonPosition, skinsHome);
}

TEST_F(UIMainTest, AShopButtonHidesTheMenuAndThePlayersHealthBar) {
    BuildPanels();
    MenuIn();
    // Taken before the tap, so that an earlier hiding of the health bar does not count.
    const double since = eng.time.Now();
    TapOn(Frutties());
    EXPECT_FALSE(Frutties().Get<engine::Button>()->IsInteractable());
    EXPECT_TRUE(ScreenTime("UIPlayerHealth", false, since).has_value());
    RunFor(0.5);
    EXPECT_FALSE(Shown(Menu()));
}

} // namespace
} // namespace game::testing
