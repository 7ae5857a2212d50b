#include "engine/core/Log.h"
#include "game/data/Tuning.h"
#include "game/data/Var.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"
#include "game/ui/UILose.h"
#include "tests/support/AdvertHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::testing {
namespace {

using testing_support::AdvertHarness;

TEST(AdControllerTest, RemoteKeysAreAppliedBeforeTheFirstInitialisation) {
    // A null file means no remote configuration at all, and a null logged text means that no
    // message is checked. Rejected values leave the defaults, a cool-down of 50 and test mode off.
    const struct {
        const char* name;
        const char* file;
        int cooldown;
        bool testMode;
        const char* logged;
    } cases[] = {
        {"no file", nullptr, 50, false, "no remote configuration"},
        {"cool-down 5", R"({"int_cooldown":"5"})", 5, false, nullptr},
        {"test mode on", R"({"test_enabled":"1"})", 50, true, nullptr},
        {"test mode is 1 only", R"({"test_enabled":"2"})", 50, false, nullptr},
        {"not a decimal integer", R"({"int_cooldown":"5s","test_enabled":"yes"})", 50, false,
         "is not a decimal integer"},
        {"a negative cool-down", R"({"int_cooldown":"-3"})", 50, false, "negative"},
        {"unreadable file", "{int_cooldown", 50, false, "not a JSON object"},
    };
    for (const auto& c : cases) {
        // Created before the harness, so messages written while the game starts up are captured as
        // well.
        testing_support::LogCapture log;
        AdvertHarness ads({.remoteConfig = c.file});
        ASSERT_TRUE(ads.RunUntilMainScene()) << c.name;
        AdController& controller = ads.Ads();
        // Before the remote configuration: nothing shows, nothing is available.
        EXPECT_FALSE(controller.adsInitialized) << c.name;
        // Requests made before initialisation are dropped without starting a load, so the ad trace
        // has to be empty.
        controller.ShowInterstitial();
        controller.ShowRewarded(AdController::RewardedType::CONTINUE);
        EXPECT_EQ(ads.Eng().ads.Shown(), nullptr) << c.name;
        EXPECT_FALSE(controller.IsRewardedAvailable()) << c.name;
        EXPECT_TRUE(ads.game->TraceEvents("ad").empty()) << c.name << ": no loads either";

        ASSERT_TRUE(ads.RunUntilInitialized()) << c.name;
        EXPECT_EQ(controller.interstitialCooldown, c.cooldown) << c.name;
        EXPECT_EQ(controller.testModeEnabled, c.testMode) << c.name;
        EXPECT_EQ(ads.Eng().ads.IsTestDevice(), c.testMode)
            << c.name << ": the device registered before loading";
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
        // A second report does not start the adverts again.
        AnalyticsController::instance->HandleRemoteConfigReady();
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "INITIALIZE ADS"), 1) << c.name;
    }
}

TEST(AdControllerTest, ATuningFileStandsInForTheRemoteKeys) {
    std::string why;
    Tuning::Parse(R"({"int_cooldown": 7, "test_enabled": 1})", why)->Apply();
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"5","test_enabled":"0"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    Tuning::Parse("{}", why)->Apply();
    EXPECT_EQ(ads.Ads().interstitialCooldown, 7);
    EXPECT_TRUE(ads.Ads().testModeEnabled);
}

TEST(AdControllerTest, InterstitialsShowAtMostOncePerCooldownOfGameTime) {
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"5"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    const double initialised = ads.Eng().time.Now();
    // Asked for on every frame, as if a level started each frame.
    std::vector<double> shows;
    // 2400 frames are 40 s of stepping, enough for a 5 s cool-down to run out several times.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        ads.Ads().ShowInterstitial();
        if (ads.Eng().ads.Shown()) {
            shows.push_back(ads.Eng().time.Now());
            ads.WatchAndClose();
        }
        ads.game->Step();
    }
    // Must stop the test on failure: front() needs an entry, and the gap check would pass on a
    // single show without testing anything.
    ASSERT_GE(shows.size(), 4u);
    EXPECT_GE(shows.front() - initialised, 5.0 - 1e-3) << "never before the first readiness tick";
    for (size_t i = 1; i < shows.size(); ++i) {
        EXPECT_GE(shows[i] - shows[i - 1], 5.0 - 1e-3) << "show " << i;
    }
}

TEST(AdControllerTest, CooldownsSurviveTheKillAllOfSceneChanges) {
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"5"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    Var::ChangeScene("MainScene", {0, 0, 0, 1}, 3.25f);
    ASSERT_TRUE(ads.game->RunUntil(
        [&] {
            // Runs each time the condition is evaluated, so a cool-down kept as a tween would
            // never get to its end. Readiness within the normal time shows that the cool-downs are
            // kept elsewhere.
            ads.Eng().tweens.KillAll();
            return ads.Ads().rewardedReady;
        },
        AdController::instance->rewardedCooldown + 0.5));
    EXPECT_TRUE(ads.Ads().interstitialReady);
    EXPECT_GE(ads.game->TraceEvents("scene").size(), 3u) << "the main scene was loaded again meanwhile";
    EXPECT_TRUE(ads.Ads().IsRewardedAvailable());
}

TEST(AdControllerTest, ARewardedAdvertHoldsTheInterstitialBackUntilItsNextTick) {
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"12"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    AdController& controller = ads.Ads();
    ASSERT_TRUE(ads.game->RunUntil([&] { return controller.IsRewardedAvailable(); }, 11.0));
    // 10 s in, the interstitial's first tick (12 s) is still to come.
    ASSERT_TRUE(ads.game->RunUntil([&] { return controller.IsInterstitialAvailable(); }, 3.0));
    // Time left until the routine's next tick, read before the advert opens. Showing the rewarded
    // advert lowers the interstitial's flag but does not restart the routine, so the run below
    // stops 0.2 s short of that tick.
    const double tickDue = controller.interstitialRoutine.remaining;

    controller.ShowRewarded(AdController::RewardedType::QUEST);
    ASSERT_NE(ads.Eng().ads.Shown(), nullptr);
    EXPECT_FALSE(controller.interstitialReady);
    EXPECT_TRUE(controller.rewardedReady) << "the rewarded flag is never cleared";
    ads.WatchAndClose();
    // A QUEST payout changes no screen; it only reloads.
    EXPECT_TRUE(ads.game->TraceEvents("rematch").empty());
    EXPECT_EQ(ads.Count("rewarded", "reward"), 1);
    // The first load plus at least one more after the advert was used up.
    EXPECT_GE(ads.Count("rewarded", "load"), 2);

    controller.ShowInterstitial();
    EXPECT_EQ(ads.Eng().ads.Shown(), nullptr);
    ads.game->RunFor(tickDue - 0.2);
    controller.ShowInterstitial();
    EXPECT_EQ(ads.Eng().ads.Shown(), nullptr) << "not before the running routine's next tick";
    ads.game->RunUntil([&] { return controller.IsInterstitialAvailable(); }, 3.0);
    controller.ShowInterstitial();
    EXPECT_NE(ads.Eng().ads.Shown(), nullptr);
}

TEST(AdControllerTest, ARewardedAdvertClosedEarlyReloadsAndChangesNoScreen) {
    // A cool-down of 1000 s keeps interstitials out of this test, so the advert on screen can only
    // be the rewarded one.
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"1000"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    AdController& controller = ads.Ads();
    ASSERT_TRUE(ads.game->RunUntil([&] { return controller.IsRewardedAvailable(); }, 11.0));
    // Opens the defeat screen first, so the test can tell that an unearned reward leaves it in
    // place.
    UIController::instance->ShowLose();
    controller.ShowRewarded(AdController::RewardedType::CONTINUE);
    ASSERT_NE(ads.Eng().ads.Shown(), nullptr);
    // One second is too short to earn the reward, so the close that follows counts as early.
    ads.game->RunFor(1.0);
    ads.Eng().ads.CloseShown();
    ads.game->RunFor(0.1);
    EXPECT_EQ(ads.Count("rewarded", "reward"), 0);
    EXPECT_TRUE(ads.game->TraceEvents("rematch").empty());
    EXPECT_TRUE(UIController::instance->uiLose->Object().ActiveSelf()) << "the defeat screen stays";
    EXPECT_EQ(ads.Count("rewarded", "load"), 2) << "the first load and the reload after the close";
    EXPECT_TRUE(ads.game->RunUntil([&] { return controller.IsRewardedAvailable(); }, 2.0));
}

TEST(AdControllerTest, PressesFasterThanALoadStillGetTheAdvert) {
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"1000"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    ASSERT_TRUE(ads.game->RunUntil([&] { return ads.Ads().rewardedReady; }, 11.0));
    ads.Ads().rewardedAd->Destroy(); // as if the last load found no advert
    // The open-box button can be pressed again every 0.5 s; a load takes longer.
    for (int press = 0; press < 8 && !ads.Eng().ads.Shown(); ++press) {
        ads.Ads().ShowRewarded(AdController::RewardedType::BOSS);
        ads.game->RunFor(0.5);
    }
    EXPECT_NE(ads.Eng().ads.Shown(), nullptr);
}

TEST(AdControllerTest, TheBackKeyClosesAnInterstitialOnlyOnceItMayCloseAndOpensNothingElse) {
    AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"1"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    ASSERT_TRUE(ads.game->RunUntil([&] { return ads.Ads().IsInterstitialAvailable(); }, 3.0));
    ads.Ads().ShowInterstitial();
    ASSERT_NE(ads.Eng().ads.Shown(), nullptr);
    ads.game->PressKey(engine::Key::ESCAPE);
    EXPECT_NE(ads.Eng().ads.Shown(), nullptr) << "not during the countdown";
    // The condition reads through Shown(), so it relies on the advert staying open until it may be
    // closed; the press before this one must not have closed it.
    ads.game->RunUntil([&] { return ads.Eng().ads.Shown()->closable; }, 10.0);
    ads.game->PressKey(engine::Key::ESCAPE);
    EXPECT_EQ(ads.Eng().ads.Shown(), nullptr);
    // Looks through the screens of the whole run, so neither the refused press nor the accepted
    // one may have opened the quit screen.
    for (const auto& e : ads.game->TraceEvents("screen")) {
        EXPECT_NE(e["name"], "UIQuit") << "the press belonged to the advert";
    }
}

} // namespace
} // namespace game::testing
