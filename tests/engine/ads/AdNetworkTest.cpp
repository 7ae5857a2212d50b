/*
 * Steps an advert network by hand, a sixtieth of a second at a time, and checks when adverts load,
 * fill, show, close and pay. The fixture holds the clock, tweens, audio and trace that the network
 * is built on, and time passes only when a test calls Run. A listener on the trace turns each line
 * into "kind action" text, so tests can compare the order of what happened. The usual path is
 * create, Load, Run past the load delay, Show, CloseShown and one more Run, because the closing
 * events are delivered in the network's step.
 */
#include "engine/ads/AdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        // Reads `kind` and `action` from every line, so whatever is traced through this fixture
        // must carry both.
        trace.SetListener([this](const nlohmann::json& line) {
            actions.push_back(line["kind"].get<std::string>() + " " + line["action"].get<std::string>());
        });
        // Every load is filled unless a test lowers the rate, so chance plays no part in tests
        // about other things.
        network.settings.fillRate = 1.0f;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 s is 6 frames even if the division
        // gives 5.99. Run(0) steps nothing.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            // The clock moves before the network, so the network's step already sees the new time.
            time.Advance(FRAME);
            network.Update(FRAME);
        }
    }
    // Loads and waits one frame beyond the delay. It relies on a fill rate of 1 and does not
    // itself check that the advert is ready.
    std::shared_ptr<Advert> Loaded(AdvertKind kind) {
        auto advert = network.CreateAdvert(kind, "unit");
        advert->Load();
        Run(network.settings.loadDelay + FRAME);
        return advert;
    }

    Time time;
    Tweens tweens;
    Audio audio;
    Trace trace;
    // Must be declared after the four members it is given, as members are built in order and
    // destroyed in reverse.
    AdNetwork network{time, tweens, audio, trace};
    std::vector<std::string> actions;
};

TEST_F(AdNetworkTest, ALoadCompletesAfterItsDelay) {
    auto advert = network.CreateAdvert(AdvertKind::INTERSTITIAL, "unit");
    advert->Load();
    // Stops two frames short of the delay; the three frames after the check end one frame past it.
    // The margins keep rounding of the frame length from deciding the result.
    Run(network.settings.loadDelay - 2 * FRAME);
    EXPECT_FALSE(advert->IsLoaded());
    Run(3 * FRAME);
    EXPECT_TRUE(advert->IsLoaded());
    EXPECT_EQ(actions, (std::vector<std::string>{"interstitial load", "interstitial loaded"}));
}

TEST_F(AdNetworkTest, FillsFollowTheRateAndRepeatUnderTheSameSeed) {
    testing_support::LogCapture log; // the unfilled loads
    auto fills = [this](uint64_t seed) {
        // Seeding again at the start of each call is what lets the second run of 40 loads repeat
        // the first.
        network.Seed(seed);
        network.settings.fillRate = 0.5f;
        std::vector<bool> out;
        for (int i = 0; i < 40; ++i) {
            auto advert = network.CreateAdvert(AdvertKind::REWARDED, "unit");
            advert->Load();
            Run(network.settings.loadDelay + FRAME);
            out.push_back(advert->IsLoaded());
        }
        return out;
    };
    const std::vector<bool> first = fills(7);
    EXPECT_EQ(fills(7), first);
    const long filled = std::count(first.begin(), first.end(), true);
    // Half of 40 is 20, and the bounds leave wide room around it. They catch a rate that is
    // ignored, not a slight bias.
    EXPECT_GT(filled, 8);
    EXPECT_LT(filled, 32);

    network.settings.fillRate = 0.0f;
    auto none = network.CreateAdvert(AdvertKind::REWARDED, "unit");
    none->Load();
    Run(network.settings.loadDelay + FRAME);
    EXPECT_FALSE(none->IsLoaded());
    // A test device is always served.
    network.SetTestDeviceIds({network.settings.deviceId});
    // The same advert is loaded again after its failed try, so an unfilled load must not use it
    // up. The rate is still 0, which leaves the test device as the only reason for a fill.
    none->Load();
    Run(network.settings.loadDelay + FRAME);
    EXPECT_TRUE(none->IsLoaded());
}

TEST_F(AdNetworkTest, ADestroyedAdvertNeitherLoadsNorShows) {
    auto advert = network.CreateAdvert(AdvertKind::INTERSTITIAL, "unit");
    advert->Load();
    // Destroyed while the load is still pending, so the load must not complete when its delay runs
    // out.
    advert->Destroy();
    Run(network.settings.loadDelay + FRAME);
    EXPECT_FALSE(advert->IsLoaded());
    advert->Show();
    EXPECT_EQ(network.Shown(), nullptr);
}

TEST_F(AdNetworkTest, AShownAdvertPausesTheGameUntilItCloses) {
    auto advert = Loaded(AdvertKind::INTERSTITIAL);
    int closed = 0;
    advert->onClosed.Add([&] { ++closed; });
    time.SetTimeScale(1.0f);
    tweens.DelayedCall(0.1f, [] {});
    advert->Show();
    ASSERT_NE(network.Shown(), nullptr);
    EXPECT_FALSE(advert->IsLoaded()) << "used up";
    EXPECT_EQ(time.TimeScale(), 0.0f);
    EXPECT_TRUE(audio.AllPaused()) << "the game's sound waits behind the advert";

    network.CloseShown();
    EXPECT_NE(network.Shown(), nullptr) << "an interstitial closes only after its countdown";
    // Ends 0.1 s before the countdown does, so this close must be ignored like the one before it.
    Run(network.settings.interstitialCountdown - 0.1f);
    network.CloseShown();
    EXPECT_NE(network.Shown(), nullptr);
    Run(0.1f + FRAME);
    EXPECT_TRUE(network.Shown()->closable);
    network.CloseShown();
    EXPECT_EQ(network.Shown(), nullptr);
    // The clock and the sound come back inside CloseShown itself; only the event waits for the
    // next step.
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_FALSE(audio.AllPaused());
    EXPECT_EQ(closed, 0) << "events arrive in the network's step, not inside the click";
    Run(FRAME);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdNetworkTest, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        float watched; // seconds before the close
        bool pays;
    };
    const float countdown = network.settings.rewardedCountdown;
    // The early close comes 0.2 s, or 12 frames, before the countdown ends, and the full watch
    // runs one frame past it.
    for (const Case& c :
         {Case{"closed at once", 0.0f, false}, Case{"closed a moment early", countdown - 0.2f, false},
          Case{"watched to the end", countdown + FRAME, true}}) {
        auto advert = Loaded(AdvertKind::REWARDED);
        std::vector<std::string> events;
        advert->onUserEarnedReward.Add([&] { events.push_back("reward"); });
        advert->onClosed.Add([&] { events.push_back("closed"); });
        // Drops the load entries, so the trace compared below starts at the show.
        actions.clear();
        advert->Show();
        ASSERT_TRUE(network.Shown() && network.Shown()->closable) << c.name << ": closable at any time";
        Run(c.watched);
        network.CloseShown();
        Run(FRAME);
        using Texts = std::vector<std::string>;
        // Listeners hear the reward before the close, while the trace has the close first. Both
        // orders are checked, so a change to either shows here.
        const Texts expectedEvents = c.pays ? Texts{"reward", "closed"} : Texts{"closed"};
        const Texts expectedTrace = c.pays ? Texts{"rewarded show", "rewarded close", "rewarded reward"}
                                           : Texts{"rewarded show", "rewarded close"};
        EXPECT_EQ(events, expectedEvents) << c.name;
        EXPECT_EQ(actions, expectedTrace) << c.name;
    }
}

TEST_F(AdNetworkTest, OnlyOneAdvertIsOnScreenAtATime) {
    auto first = Loaded(AdvertKind::INTERSTITIAL);
    auto second = Loaded(AdvertKind::REWARDED);
    testing_support::LogCapture log;
    first->Show();
    // This request is turned down, not queued: the first advert stays on screen, and the second
    // keeps its load, unlike one that was really shown.
    second->Show();
    EXPECT_TRUE(log.Contains("already on screen"));
    ASSERT_NE(network.Shown(), nullptr);
    EXPECT_EQ(network.Shown()->kind, AdvertKind::INTERSTITIAL);
    EXPECT_TRUE(second->IsLoaded()) << "the refused one stays ready";
}

} // namespace
} // namespace engine
