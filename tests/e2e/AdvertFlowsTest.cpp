// The two rewarded adverts a player meets, played through the screens: the
// defeat screen's continue and the prize box's open button.
#include "content/GameContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHouseAdvert.h"
#include "game/ui/UILose.h"
#include "game/ui/UIPrizeBox.h"
#include "game/ui/UIRewardedLoader.h"
#include "game/ui/UIWin.h"
#include "tests/support/AdvertHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::AdController;
using game::GameState;
using game::MainController;
using nlohmann::json;
using testing_support::AdvertHarness;

// Each test calls Boot first, then drives the game through KnockOut, Press and
// WatchToTheEndAndClose. Boot and Press contain fatal assertions, which leave only the helper
// itself; tests therefore wrap Boot in ASSERT_NO_FATAL_FAILURE.
class AdvertFlowsTest : public ::testing::Test {
protected:
    // A duel or the boss on a fresh install; no interstitial comes in between.
    void Boot(bool boss) {
        // `last_boss` chooses the opponent: 0 leads to the boss, 1 to a duel. It has to be in the
        // stored progress before the game starts.
        ads = std::make_unique<AdvertHarness>(AdvertHarness::Options{
            .remoteConfig = R"({"int_cooldown":"1000"})",
            .progress = {{"gdpr_shown", 1}, {"boss_cooldown", 0}, {"last_boss", boss ? 0 : 1}}});
        ASSERT_TRUE(ads->RunUntilMainScene());
        // Ready, and the start-up cover gone from the middle of the screen.
        engine::Engine& eng = ads->Eng();
        // The tap below must reach the scene. While a cover or a screen lies over the middle, the
        // interface would be in its way, so being ready is not enough.
        ASSERT_TRUE(Until([&] {
            MainController* match = MainController::instance.Get();
            return match && match->readyToStart && match->gameState == GameState::MAIN_MENU &&
                   !engine::UiHitTest::IsOverInterface({eng.ScreenWidth() * 0.5f, eng.ScreenHeight() * 0.5f});
        }));
        ads->game->TapScene();
        ASSERT_TRUE(Until([] { return MainController::instance->gameState == GameState::AIMING; }));
    }
    bool Until(const std::function<bool()>& predicate, double seconds = 30.0) {
        return ads->game->RunUntil(predicate, seconds);
    }
    MainController& Match() const { return *MainController::instance; }
    game::UIController& Hub() const { return *game::UIController::instance; }
    // Knocks a fighter out and lets the turn chain find it down.
    void KnockOut(game::PlayerController& fighter) {
        // Order matters: the turn is put on hold, the blow is struck, and only then does NextMove
        // pass the turn on. The result screen opens some time later, so callers wait for it.
        Match().gameState = GameState::WAITING;
        fighter.DoDamage(1000, true);
        fighter.NextMove(0.1f);
    }
    // Clicks through the screen, as a finger would (a covered button misses).
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ads->game->Click(*button);
    }
    void WatchToTheEndAndClose() {
        // Shown() is null while no advert is up, so it is tested before the time left is read.
        ASSERT_TRUE(
            Until([this] { return ads->Eng().ads.Shown() && ads->Eng().ads.Shown()->remaining <= 0.0f; }));
        Press(game::UIHouseAdvert::instance->closeButton.Get());
        // Tests check the reward as soon as this returns, so the click is given a step to take
        // effect.
        ads->game->Step();
    }

    // Null until Boot, which builds it because the stored progress depends on the opponent asked
    // for.
    std::unique_ptr<AdvertHarness> ads;
};

TEST_F(AdvertFlowsTest, ALostDuelContinuedThroughTheAdvertRestartsWithTheCounterUnchanged) {
    ASSERT_NO_FATAL_FAILURE(Boot(false));
    game::UILose& lose = dynamic_cast<game::UILose&>(*Hub().uiLose);
    game::Player& player = *Match().player;
    game::Bot& bot = *Match().bot;
    bot.health = 3;
    KnockOut(*player.playerController);
    ASSERT_TRUE(Until([&] { return lose.Object().ActiveSelf(); }));
    engine::Button* proceed = lose.buttonWrapper->GetInChildren<engine::Button>();
    ASSERT_TRUE(Until([&] {
        return ads->Ads().IsRewardedAvailable() &&
               lose.buttonWrapper->GetTransform().GetLocalScale().x >= 1.0f;
    }));

    // Closed early: the advert asks first, and holds its countdown while it does.
    Press(proceed);
    ASSERT_NE(ads->Eng().ads.Shown(), nullptr);
    ads->game->RunFor(2.0);
    game::UIHouseAdvert& view = *game::UIHouseAdvert::instance;
    const auto questionButton = [&](const char* name) {
        for (engine::Button* b : view.closeQuestion->GetAllInChildren<engine::Button>()) {
            if (b->Object().Name() == name) {
                return b;
            }
        }
        return static_cast<engine::Button*>(nullptr);
    };
    for (const char* answer : {"ResumeButton", "Escape"}) {
        SCOPED_TRACE(answer);
        Press(view.closeButton.Get());
        ASSERT_TRUE(view.closeQuestion->ActiveInHierarchy()) << "Close the video? You will lose your reward.";
        const float left = ads->Eng().ads.Shown()->remaining;
        ads->game->RunFor(1.0);
        EXPECT_FLOAT_EQ(ads->Eng().ads.Shown()->remaining, left) << "the video stands still";
        if (std::string(answer) == "Escape") {
            ads->game->PressKey(engine::Key::ESCAPE);
        } else {
            Press(questionButton(answer));
        }
        EXPECT_FALSE(view.closeQuestion->ActiveInHierarchy());
        ads->game->RunFor(1.0);
        ASSERT_NE(ads->Eng().ads.Shown(), nullptr) << "back to the advert";
        EXPECT_LT(ads->Eng().ads.Shown()->remaining, left - 0.9f) << "and on with its countdown";
    }
    Press(view.closeButton.Get());
    Press(questionButton("CloseButton"));
    ads->game->RunFor(0.2);
    EXPECT_EQ(ads->Eng().ads.Shown(), nullptr);
    EXPECT_TRUE(ads->game->TraceEvents("rematch").empty()) << "no reward";
    EXPECT_TRUE(lose.Object().ActiveSelf());

    // Watched to the end: the duel goes on with both fighters healed.
    ASSERT_TRUE(Until([&] { return ads->Ads().IsRewardedAvailable(); }, 5.0));
    Press(proceed);
    ASSERT_NE(ads->Eng().ads.Shown(), nullptr);
    WatchToTheEndAndClose();
    EXPECT_EQ(ads->game->TraceEvents("rematch").size(), 1u);
    EXPECT_FALSE(lose.Object().ActiveSelf());
    EXPECT_EQ(player.health, player.startingHealth);
    EXPECT_EQ(bot.health, bot.startingHealth);
    EXPECT_TRUE(player.playerController->alive);
    EXPECT_EQ(game::Var::GetBattleCount(), 0);
    EXPECT_TRUE(Until([] { return MainController::instance->gameState == GameState::AIMING; }, 10.0))
        << "the player's turn comes again";

    // Lost again and declined: one Fail for the same level as the Start.
    KnockOut(*player.playerController);
    ASSERT_TRUE(Until([&] { return lose.Object().ActiveSelf(); }));
    engine::Button* decline = lose.noThanksButton->Object().Get<engine::Button>();
    ASSERT_TRUE(Until([&] { return lose.noThanksButton->Object().ActiveSelf(); }, 10.0));
    ads->game->RunFor(0.5);
    Press(decline);
    EXPECT_EQ(game::Var::GetBattleCount(), 1);

    std::vector<std::string> events;
    for (const json& line : ads->AnalyticsLines()) {
        if (line["type"] == "progression") {
            events.push_back(line["status"].get<std::string>() + " " + line["level"].get<std::string>());
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Start 0", "Fail 0"}));
    EXPECT_EQ(ads->game->TraceEvents("analytics").size(), ads->AnalyticsLines().size())
        << "each line is traced";
}

TEST_F(AdvertFlowsTest, TheBuiltInPlayerWatchesTheContinueAdvertToTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Boot(false));
    content::AddAutoPlayer(ads->Eng(), 3, 1.0f); // a sharp player, who seldom gives up
    KnockOut(*Match().player->playerController);
    ASSERT_TRUE(Until([this] { return !ads->game->TraceEvents("rematch").empty(); }, 60.0));
    double shown = -1, closed = -1;
    for (const json& e : ads->game->TraceEvents("ad")) {
        if (e["kind"] == "rewarded" && e["action"] == "show") {
            shown = e["t"];
        } else if (e["kind"] == "rewarded" && e["action"] == "close") {
            closed = e["t"];
        }
    }
    ASSERT_GE(shown, 0.0);
    EXPECT_GE(closed - shown, ads->Eng().ads.settings.rewardedCountdown);
}

TEST_F(AdvertFlowsTest, AClumsyPlayerGivesUpALostDuelMoreOftenThanASharpOne) {
    int given[2] = {0, 0};
    for (int sharp = 0; sharp < 2; ++sharp) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            ads.reset(); // one game at a time
            ASSERT_NO_FATAL_FAILURE(Boot(false));
            content::AddAutoPlayer(ads->Eng(), seed, static_cast<float>(sharp));
            KnockOut(*Match().player->playerController);
            ASSERT_TRUE(Until(
                [this] {
                    return !ads->game->TraceEvents("rematch").empty() || game::Var::GetBattleCount() > 0;
                },
                60.0));
            given[sharp] += game::Var::GetBattleCount() > 0 ? 1 : 0;
        }
    }
    EXPECT_GE(given[0], 3) << "of 6 clumsy players";
    EXPECT_LT(given[1], given[0]);
}

TEST_F(AdvertFlowsTest, ABeatenBossOpensThePrizeBoxAfterTheAdvertAndTheFruttyIsKept) {
    ASSERT_NO_FATAL_FAILURE(Boot(true));
    KnockOut(*Match().bot->playerController);
    // Casting to a reference throws if the hub holds another type, so a wrong screen ends the test
    // at once.
    game::UIWin& win = dynamic_cast<game::UIWin&>(*Hub().uiWin);
    ASSERT_TRUE(Until([&] {
        return win.Object().ActiveSelf() && win.buttonWrapper->GetTransform().GetLocalScale().x >= 1.0f;
    }));
    // Has to be set before the claim is pressed, since the claim is what leads on to the prize
    // box.
    Match().gotPrize = true; // the boss left a prize
    Press(win.claimButton.Get());
    game::UIPrizeBox& prize = dynamic_cast<game::UIPrizeBox&>(*Hub().uiPrizeBox);
    ASSERT_TRUE(Until([&] { return prize.Object().ActiveSelf(); }, 5.0));

    // The open button's spinner gives way to its label once an advert is ready, hole and all.
    game::UIRewardedLoader* loader = prize.Object().GetInChildren<game::UIRewardedLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(Until([&] {
        return ads->Ads().IsRewardedAvailable() &&
               prize.openBoxButtonWrapper->GetTransform().GetLocalScale().x >= 1.0f;
    }));
    // One more step after the advert became available, so that the loader can react before its
    // parts are checked.
    ads->game->Step();
    EXPECT_TRUE(loader->watchAdWrapper->ActiveSelf());
    // Looks at the images' own enabled flags, so a spinner part left on is reported by name.
    for (engine::Image* image : loader->Object().GetAllInChildren<engine::Image>(true)) {
        EXPECT_FALSE(image->Enabled()) << image->Object().Name() << " still covers the label";
    }

    Press(prize.openBoxButtonWrapper->GetInChildren<engine::Button>());
    ASSERT_NE(ads->Eng().ads.Shown(), nullptr);
    // Confirms that the open button brought up the rewarded kind, the one whose full viewing opens
    // the box.
    EXPECT_EQ(ads->Eng().ads.Shown()->kind, engine::AdvertKind::REWARDED);
    WatchToTheEndAndClose();
    const game::Frutty::Type won = game::Frutty::Type::APRICOT; // the first locked classic
    // The prize is selected as well as unlocked, and that may take a moment after the advert
    // closes.
    ASSERT_TRUE(Until([&] { return game::Var::GetSelectedThrowable() == won; }, 2.0));
    EXPECT_TRUE(game::GameResources::instance->throwableMap.ContainsKey(won));
    // Searches the stored text as it is, so a change in how the data is written out, even a space
    // after the colon, would fail here.
    EXPECT_NE(ads->Eng().store->GetString("throwable_data", "").find("\"type\":3"), std::string::npos)
        << "stored at once, before any claim";
    // The claim button is on show but has not been pressed, which proves that keeping the frutty
    // does not depend on it.
    EXPECT_TRUE(prize.claimFruttyButtonWrapper->Object().ActiveInHierarchy());
}

} // namespace
