// The whole game played without a pointer: Space and Enter in the scene, the
// highlight of the dialogs, the pause on focus loss and on a gamepad's Start.
#include "content/scenes/MainScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigator.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/ui/UIController.h"
#include "game/ui/UILose.h"
#include "game/ui/UIWin.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Key;

class KeyboardPlayTest : public ::testing::Test {
protected:
    explicit KeyboardPlayTest(std::vector<std::pair<std::string, int>> progress = {{"boss_cooldown", 0},
                                                                                   {"last_boss", 1}})
        : harness({.seed = 4, .progress = std::move(progress)}) {
        EXPECT_TRUE(harness.RunUntilScene(content::MAIN_SCENE, 30.0));
    }
    UIController& Hub() { return *UIController::instance; }
    static bool Shown(const engine::Ref<UIScreen>& screen) {
        return screen && screen->Object().ActiveInHierarchy();
    }
    static std::string Highlighted() {
        const engine::ButtonNavigator* navigator = engine::ButtonNavigator::Current();
        const engine::Button* button = navigator ? navigator->Highlighted() : nullptr;
        return button ? button->Object().Name() : "";
    }
    bool Traced(const std::string& event) const { return !harness.TraceEvents(event).empty(); }
    GameState State() const { return MainController::instance->gameState; }
    void RunUntilState(GameState state) {
        ASSERT_TRUE(harness.RunUntil([&] { return State() == state; }, 20.0)) << GameStateName(state);
    }
    // Space starts the duel (the menu is ready once the camera has settled).
    void StartDuel() {
        ASSERT_TRUE(harness.RunUntil([] { return MainController::instance->readyToStart; }, 10.0));
        harness.PressKey(Key::SPACE);
        ASSERT_TRUE(Traced("start"));
    }

    testing_support::GameHarness harness;
};

TEST_F(KeyboardPlayTest, ThePrivacyNoticeIsReadWithArrowsAndAcceptedWithEnter) {
    harness.RunFor(1.0);
    ASSERT_TRUE(Shown(Hub().uiGdpr));
    EXPECT_EQ(Highlighted(), "AcceptButton") << "the default button comes first";
    // Reading order, wrapping at both ends.
    const std::vector<std::pair<Key, const char*>> moves = {
        {Key::TAB, "PolicyButton"},  {Key::TAB, "AcceptButton"},  {Key::UP, "PolicyButton"},
        {Key::DOWN, "AcceptButton"}, {Key::LEFT, "PolicyButton"}, {Key::RIGHT, "AcceptButton"},
    };
    for (const auto& [key, expected] : moves) {
        harness.PressKey(key);
        EXPECT_EQ(Highlighted(), expected);
    }
    harness.Engine().input.PushKey(Key::SHIFT, true);
    harness.PressKey(Key::TAB);
    EXPECT_EQ(Highlighted(), "PolicyButton") << "Shift+Tab goes back";
    harness.PressKey(Key::TAB);
    harness.Engine().input.PushKey(Key::SHIFT, false);
    harness.PressKey(Key::TAB);
    EXPECT_EQ(Highlighted(), "PolicyButton");
    harness.PressKey(Key::TAB);
    harness.PressKey(Key::RETURN);
    EXPECT_FALSE(Shown(Hub().uiGdpr));
    harness.RunFor(0.5);
    EXPECT_FALSE(Traced("start")) << "the Enter that closed the notice is no tap in the scene";
    EXPECT_EQ(Highlighted(), "") << "the main menu below shows no highlight until an arrow";
}

class KeyboardDuelTest : public KeyboardPlayTest {
protected:
    KeyboardDuelTest() : KeyboardPlayTest({{"boss_cooldown", 0}, {"last_boss", 1}, {"gdpr_shown", 1}}) {}
};

TEST_F(KeyboardDuelTest, SpaceStartsTheDuelAndEnterThrows) {
    StartDuel();
    RunUntilState(GameState::AIMING);
    harness.RunFor(1.0); // the aim meter takes taps 0.85 s after it opened
    harness.PressKey(Key::RETURN);
    harness.RunFor(1.0);
    EXPECT_TRUE(Traced("throw"));
}

TEST_F(KeyboardDuelTest, LosingTheFocusFreezesTheDuelBehindThePausePanel) {
    engine::Engine& engine = harness.Engine();
    engine.app.SetHoldWithoutFocus(true); // as a player's window does
    StartDuel();
    harness.RunFor(2.0);
    engine.input.PushFocus(false);
    harness.Step();
    EXPECT_TRUE(Shown(Hub().uiPause));
    const double frozenAt = engine.time.UnscaledNow();
    const size_t events = harness.TraceEvents().size();
    harness.RunFor(5.0);
    EXPECT_EQ(engine.time.UnscaledNow(), frozenAt) << "no time passes while the window is away";
    EXPECT_EQ(harness.TraceEvents().size(), events);

    engine.input.PushFocus(true);
    harness.RunFor(1.0);
    EXPECT_GT(engine.time.UnscaledNow(), frozenAt);
    EXPECT_TRUE(Shown(Hub().uiPause)) << "the player comes back to the pause panel";
    EXPECT_EQ(Highlighted(), "ResumeButton");
    harness.PressKey(Key::RETURN);
    EXPECT_FALSE(Shown(Hub().uiPause));
    EXPECT_NE(State(), GameState::PAUSED);
}

TEST_F(KeyboardDuelTest, ARunAScriptTimesGoesOnWithoutTheFocus) {
    StartDuel();
    engine::Engine& engine = harness.Engine();
    const double before = engine.time.UnscaledNow();
    engine.input.PushFocus(false);
    harness.RunFor(1.0);
    EXPECT_GT(engine.time.UnscaledNow(), before);
    EXPECT_FALSE(Shown(Hub().uiPause));
}

TEST_F(KeyboardDuelTest, AGamepadsStartPausesAndResumes) {
    StartDuel();
    harness.RunFor(1.0);
    harness.PressKey(Key::PAUSE);
    EXPECT_TRUE(Shown(Hub().uiPause));
    EXPECT_EQ(State(), GameState::PAUSED);
    harness.PressKey(Key::PAUSE);
    EXPECT_FALSE(Shown(Hub().uiPause));
}

TEST_F(KeyboardDuelTest, TheVictoryIsClaimedWithEnter) {
    StartDuel();
    harness.RunFor(1.0); // the menu has gone
    Hub().ShowWin();
    auto& win = dynamic_cast<UIWin&>(*Hub().uiWin);
    harness.RunFor(UIWin::BUTTON_DELAY + UIWin::BUTTON_TIME + 0.1f);
    EXPECT_EQ(Highlighted(), "ClaimButton");
    const int battles = Var::GetBattleCount();
    harness.PressKey(Key::RETURN);
    EXPECT_EQ(Var::GetBattleCount(), battles + 1);
    EXPECT_FALSE(win.claimButton->interactable);
}

TEST_F(KeyboardDuelTest, NoThanksJoinsTheHighlightOnlyAfterItsDelay) {
    StartDuel();
    harness.RunFor(1.0);
    Hub().ShowLose();
    harness.RunFor(UILose::BUTTON_DELAY + UILose::BUTTON_TIME + 0.1f);
    EXPECT_EQ(Highlighted(), "ContinueButton");
    harness.PressKey(Key::TAB);
    EXPECT_EQ(Highlighted(), "ContinueButton") << "no other button can be pressed yet";
    ASSERT_TRUE(harness.RunUntil(
        [] {
            const engine::ButtonNavigator* dialog = engine::ButtonNavigator::Current();
            for (const engine::Button* b : dialog->Object().GetAllInChildren<engine::Button>()) {
                if (b->Object().Name() == "NoThanksButton" && b->IsInteractable()) {
                    return true;
                }
            }
            return false;
        },
        10.0));
    harness.RunFor(0.5); // it fades in
    harness.PressKey(Key::TAB);
    EXPECT_EQ(Highlighted(), "NoThanksButton");
}

class KeyboardShopTest : public KeyboardPlayTest {
protected:
    KeyboardShopTest()
        : KeyboardPlayTest({{"boss_cooldown", 0}, {"gdpr_shown", 1}, {"player_coins", 1000}}) {}
};

TEST_F(KeyboardShopTest, ThePriceButtonIsHighlightedFirstAndBuys) {
    ASSERT_TRUE(harness.RunUntil([] { return MainController::instance->readyToStart; }, 10.0));
    harness.RunFor(0.6); // the menu's buttons slide in
    EXPECT_EQ(Highlighted(), "") << "the menu shows no highlight until an arrow";
    for (int presses = 0; presses < 4 && Highlighted() != "FruttiesButton"; ++presses) {
        harness.PressKey(Key::DOWN);
    }
    ASSERT_EQ(Highlighted(), "FruttiesButton");
    harness.PressKey(Key::RETURN);
    EXPECT_FALSE(Traced("start")) << "the Enter went to the button";
    harness.RunFor(1.6); // the price button pops in
    EXPECT_EQ(Highlighted(), "PurchaseButton");
    harness.PressKey(Key::SPACE);
    EXPECT_TRUE(Traced("purchase"));
    EXPECT_LT(Var::GetPlayerCoins(), 1000);
    harness.PressKey(Key::ESCAPE);
}

} // namespace
} // namespace game
