#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "tests/game/ui/PanelsFixture.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

class UIControllerTest : public PanelsFixture {
protected:
    // A tween that stands for everything the game has running: 1 unit per second.
    float& StartClock() {
        clock = 0.0f;
        // The target is a fixture member because the tween runs for 100 s, long after this call
        // returns. LINEAR is set explicitly, since the default easing would not count time evenly.
        eng.tweens.Value(0.0f, 100.0f, 100.0f, [this](float v) { clock = v; }).SetEase(engine::Ease::LINEAR);
        return clock;
    }
    float clock = 0.0f;
};

TEST_F(UIControllerTest, PauseFreezesTimeAndTweensAndResumeRestoresTheMatchState) {
    BuildPanels();
    RunFor(1.0); // the main menu is in
    match->gameState = GameState::AIMING;
    hub->pauseButton->SetActive(true);
    StartClock();
    RunFor(0.5);

    TapOn(*hub->pauseButton->Get<engine::Button>());
    // Read after the tap, so frames spent on the tap itself do not count as a failure to freeze.
    const float frozen = clock;
    RunFor(1.0);
    EXPECT_EQ(match->gameState.Get(), GameState::PAUSED);
    EXPECT_EQ(hub->lastGameState, GameState::AIMING);
    EXPECT_EQ(eng.time.TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(clock, frozen) << "running tweens stand still";
    EXPECT_TRUE(Shown(Pause()));

    hub->Pause(); // a second press must not save PAUSED as the state to go back to
    TapOn(ButtonNamed(Pause(), "ResumeButton"));
    EXPECT_EQ(match->gameState.Get(), GameState::AIMING);
    EXPECT_EQ(eng.time.TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(Pause()));
    RunFor(0.5);
    EXPECT_NEAR(clock, frozen + 0.5f + 2 * FRAME, 0.05f) << "tweens go on where they stopped";
}

// One press acts on one panel only. The pause panel goes first and brings back DODGING; only the
// next press reaches the quit dialog.
TEST_F(UIControllerTest, BackKeyClosesThePausePanelFirstAndOpensTheQuitDialogNext) {
    BuildPanels();
    RunFor(1.0); // the main menu is in
    match->gameState = GameState::DODGING;
    hub->Pause();

    PressBack();
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_FALSE(Shown(Quit())) << "the press that unpauses opens nothing";
    EXPECT_EQ(match->gameState.Get(), GameState::DODGING);
    EXPECT_EQ(eng.time.TimeScale(), 1.0f);

    PressBack();
    EXPECT_TRUE(Shown(Quit()));
    EXPECT_EQ(match->gameState.Get(), GameState::DODGING) << "the quit dialog leaves the match state alone";
}

TEST_F(UIControllerTest, QuitDialogFreezesTheGameOnlyOnceItHasPoppedIn) {
    BuildPanels();
    RunFor(1.0); // the main menu is in
    match->gameState = GameState::AIMING;
    StartClock();
    hub->ShowQuit();

    const auto frozenAfter = SecondsUntil([this] { return eng.time.TimeScale() == 0.0f; }, 2.0);
    // The wait gives up after 2 s and then holds no value, so this must stop the test before the
    // result is dereferenced.
    ASSERT_TRUE(frozenAfter.has_value());
    // The freeze is only seen at a frame boundary, hence the margin of one and a half frames.
    EXPECT_NEAR(*frozenAfter, UIQuit::POP_DELAY + UIQuit::POP_TIME, 1.5 * FRAME);
    EXPECT_FLOAT_EQ(ScaleOf(*Quit().popup), 1.0f);
    EXPECT_FLOAT_EQ(Quit().background->alpha, 1.0f);
    const float frozen = clock;
    EXPECT_GT(frozen, 0.35f) << "the game ran during the pop-in";
    RunFor(1.0);
    EXPECT_FLOAT_EQ(clock, frozen);

    // Its buttons still take taps in the frozen game; "no" closes and unfreezes.
    TapOn(ButtonNamed(Quit(), "NoButton"));
    EXPECT_FALSE(Shown(Quit()));
    EXPECT_EQ(eng.time.TimeScale(), 1.0f);
    RunFor(0.5);
    EXPECT_GT(clock, frozen + 0.4f);
    EXPECT_EQ(match->gameState.Get(), GameState::AIMING);
}

TEST_F(UIControllerTest, BackKeyOnTheOpenQuitDialogClosesItAndAClosedPopInFreezesNothing) {
    BuildPanels();
    PressBack();
    RunFor(1.0);
    ASSERT_EQ(eng.time.TimeScale(), 0.0f);
    PressBack();
    EXPECT_FALSE(Shown(Quit()));
    EXPECT_EQ(eng.time.TimeScale(), 1.0f);

    hub->ShowQuit();
    RunFor(0.2);
    // At 0.2 s the pop-in is still running and the freeze is yet to come. The following second
    // runs past the moment it was due, so a freeze that was not cancelled would show.
    hub->HideQuit(); // before the pop-in ends
    RunFor(1.0);
    EXPECT_EQ(eng.time.TimeScale(), 1.0f) << "a dialog closed mid pop-in must not freeze the game later";
}

TEST_F(UIControllerTest, ThePrivacyLinkOpensThroughTheAppServiceOrShowsItsAddressAndAcceptCloses) {
    std::vector<std::string> opened;
    bool browser = true;
    eng.app.SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return browser;
    });
    BuildPanels();
    for (const bool works : {true, false}) {
        SCOPED_TRACE(works ? "a browser opened it" : "no browser could");
        browser = works;
        opened.clear();
        trace.clear();
        hub->ShowGdprMenu();
        RunFor(0.6);
        const engine::Text& address = *Privacy().addressLine;
        EXPECT_FALSE(address.Object().ActiveInHierarchy());

        TapOn(ButtonNamed(Privacy(), "PolicyButton"));
        EXPECT_EQ(opened, std::vector<std::string>{Var::privacyLink});
        EXPECT_TRUE(Logged("redirect"));
        ASSERT_EQ(Traced("link").size(), 1u);
        EXPECT_EQ(Traced("link")[0]["opened"], works);
        EXPECT_EQ(address.Object().ActiveInHierarchy(), !works) << "one line with the address instead";
        EXPECT_EQ(address.text, Var::privacyLink);
        EXPECT_TRUE(Shown(Privacy()));
        TapOn(ButtonNamed(Privacy(), "AcceptButton"));
        EXPECT_FALSE(Shown(Privacy()));
    }
}

TEST_F(UIControllerTest, ClaimCoinsFliesAtLeastOneCoinUnderTheCoinLayer) {
    BuildPanels();
    engine::Transform* layer = hub->uiCoinRush->GetTransform().Parent();
    ASSERT_NE(layer, nullptr);
    const std::string coinName = hub->coinTemplate->Name();
    auto flying = [&] {
        int n = 0;
        // Coins share the layer with uiCoinRush, so they are picked out by name. A destroyed coin
        // can still be listed as a child until the destroy is flushed, so those are skipped.
        for (const engine::Transform* child : layer->Children()) {
            n += child->Object().Name() == coinName && !child->Object().IsDestroying();
        }
        return n;
    };
    for (const auto& [amount, expected] : {std::pair{0, 1}, std::pair{5, 5}}) {
        hub->ClaimCoins(amount, {1, 2}, {8, 18});
        EXPECT_EQ(flying(), expected) << "amount " << amount;
        RunFor(2.0);
        EXPECT_EQ(flying(), 0) << "the coins vanish on arrival";
    }
}

// The cover needs the hub's very first frame, before any screen exists.
class FirstBootCoverTest : public GameDataFixture {
protected:
    engine::Ref<engine::CanvasGroup> MainSceneHub() {
        engine::World& world = eng.world;
        world.BeginBuild();
        // The catalogue outlives a hub and carries firstBoot. Reusing it lets the second call
        // stand for a later level instead of another first boot.
        if (!GameResources::instance) {
            world.Create("GameResources").Add<GameResources>();
        }
        engine::SceneObject& hubObject = world.Create("UIController");
        UIController& controller = hubObject.Add<UIController>();
        engine::SceneObject& cover = world.Create("Backstage", &hubObject.GetTransform());
        controller.backstage = &cover.Add<engine::CanvasGroup>();
        // The cover starts hidden, so seeing it active after one frame proves that the hub
        // switched it on.
        cover.SetActive(false);
        world.EndBuild();
        hub = &controller;
        return controller.backstage;
    }
    engine::Ref<UIController> hub;
};

TEST_F(FirstBootCoverTest, FadesOutOverOneSecondOnTheFirstEntryOnly) {
    engine::Ref<engine::CanvasGroup> cover = MainSceneHub();
    Step();
    EXPECT_TRUE(cover->Object().ActiveSelf());
    Step(30);
    EXPECT_NEAR(cover->alpha, 0.25f, 0.1f) << "half way through the fade (default easing)";
    // This makes 62 frames in all, just over the one second of the fade.
    Step(31);
    EXPECT_FALSE(cover->Object().ActiveSelf());
    EXPECT_FALSE(GameResources::instance->firstBoot);

    // The next level: a new hub and cover, the same catalogue.
    eng.world.Destroy(hub->Object());
    Step();
    cover = MainSceneHub();
    // Ninety frames are 1.5 s, longer than a whole fade, so a late start would be caught as well.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_FALSE(cover->Object().ActiveSelf()) << "frame " << frame;
    }
}

} // namespace
} // namespace game::testing
