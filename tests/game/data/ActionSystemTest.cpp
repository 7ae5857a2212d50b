/*
 * Pins down the two kinds of class-wide event: one holds a single handler that an assignment
 * replaces, the other, ListEvent, holds many under subscriber keys and runs them in the order they
 * were added. Handlers append to `calls`, so comparing that list checks both which ones ran and in
 * what order. The test object or a local variable's address serves as key, and a LifeToken's watch
 * ties a handler to its subscriber's lifetime. What a test adds under a key other than its own
 * address it must remove itself.
 */
#include "game/data/ActionSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// The events are class-wide: every test leaves them as it found them.
class ActionSystemTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a broken test does not leave handlers that point to a
    // destroyed object.
    ~ActionSystemTest() override {
        for (ListEvent<>* list : {&ActionSystem::onScrollMenuScrolled, &ActionSystem::onFruttyPurchaseClick,
                                  &ActionSystem::onSkinPurchaseClick}) {
            // Remove takes out one entry per call and returns false when none is left, so the loop
            // also clears a key that was added twice.
            while (list->Remove(this)) {
            }
        }
        while (ActionSystem::OnStartedAimingEvent.Remove(this)) {
        }
        // Single-handler events have no keys; they are emptied outright.
        ActionSystem::onCameraStartedMovingTowardsBot.Clear();
        ActionSystem::onBotDraw.Clear();
        ActionSystem::onBotStartAiming.Clear();
        ActionSystem::onFruttyCellClickedEvent.Clear();
        ActionSystem::onSkinCellClickedEvent.Clear();
    }
    std::vector<std::string> calls;
};

TEST_F(ActionSystemTest, RaisingWithoutSubscribersDoesNothing) {
    ActionSystem::onCameraStartedMovingTowardsBot();
    ActionSystem::onBotDraw();
    ActionSystem::onBotStartAiming();
    ActionSystem::onScrollMenuScrolled();
    ActionSystem::onFruttyCellClickedEvent(Frutty::Type::KIWI);
    ActionSystem::onFruttyPurchaseClick();
    ActionSystem::onSkinCellClickedEvent(Skin::Type::HAT1);
    ActionSystem::onSkinPurchaseClick();
    ActionSystem::StartAimingEvent();
    EXPECT_FALSE(ActionSystem::onBotDraw.HasHandler());
}

TEST_F(ActionSystemTest, SingleHandlerEventRunsOnlyTheLastAssignedHandler) {
    ActionSystem::onCameraStartedMovingTowardsBot = [this] { calls.push_back("first bot"); };
    ActionSystem::onCameraStartedMovingTowardsBot = [this] { calls.push_back("second bot"); };
    ActionSystem::onFruttyCellClickedEvent = [this](Frutty::Type type) { calls.push_back(ToString(type)); };
    ActionSystem::onCameraStartedMovingTowardsBot();
    ActionSystem::onFruttyCellClickedEvent(Frutty::Type::MELON);
    // The second assignment dropped the first handler instead of chaining to it.
    EXPECT_EQ(calls, (std::vector<std::string>{"second bot", "MELON"}));
}

TEST_F(ActionSystemTest, SingleHandlerBoundToADeadSubscriberStaysSilent) {
    {
        // The token dies at the closing brace. The raise inside the block still reaches the
        // handler, the one after it does not.
        engine::LifeToken subscriber;
        ActionSystem::onBotDraw.Assign([this] { calls.push_back("old scene"); }, subscriber.Watch());
        ActionSystem::onBotDraw();
    }
    ActionSystem::onBotDraw();
    // A handler whose owner is gone counts as no handler.
    EXPECT_FALSE(ActionSystem::onBotDraw.HasHandler());
    // A plain assignment replaces the owner too.
    ActionSystem::onBotDraw = [this] { calls.push_back("unbound"); };
    ActionSystem::onBotDraw();
    EXPECT_EQ(calls, (std::vector<std::string>{"old scene", "unbound"}));
}

TEST_F(ActionSystemTest, SingleHandlerMayReplaceItselfWhileRunning) {
    ActionSystem::onBotStartAiming = [this] {
        // This overwrites the stored handler while its body is still running. The push below reads
        // the captured `this`, so the raise has to keep the running handler alive until it
        // returns.
        ActionSystem::onBotStartAiming = [this] { calls.push_back("replacement"); };
        calls.push_back("original, still running");
    };
    ActionSystem::onBotStartAiming();
    ActionSystem::onBotStartAiming();
    EXPECT_EQ(calls, (std::vector<std::string>{"original, still running", "replacement"}));
}

TEST_F(ActionSystemTest, ListEventRunsInAddOrderAndRemovesTheMostRecentByKey) {
    ListEvent<>& event = ActionSystem::onFruttyPurchaseClick;
    // Just the address matters, as a key; the value is not read.
    int other = 0; // a second subscriber's address
    event.Add(this, [this] { calls.push_back("a1"); });
    event.Add(&other, [this] { calls.push_back("b"); });
    event.Add(this, [this] { calls.push_back("a2"); });
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));

    calls.clear();
    // Of the two entries under this key the later one goes, so "a1" keeps its place ahead of "b".
    EXPECT_TRUE(event.Remove(this));
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));

    // Never added: nothing changes.
    int stranger = 0;
    EXPECT_FALSE(event.Remove(&stranger));
    EXPECT_EQ(event.Count(), 2u);
    // The fixture does not know this key, so it is taken off here.
    EXPECT_TRUE(event.Remove(&other));
}

TEST_F(ActionSystemTest, ListEventIsSafeWhileHandlersAddAndRemove) {
    ListEvent<>& event = ActionSystem::onScrollMenuScrolled;
    int late = 0, removed = 0;
    event.Add(this, [this, &event, &late, &removed] {
        calls.push_back("shop");
        // This entry is still waiting its turn in the same raise. Once removed it must not run,
        // although the raise began with it in the list.
        event.Remove(&removed);
        // A handler added during a raise waits for the next one, which is why "late" is missing
        // from the first result.
        event.Add(&late, [this] { calls.push_back("late"); });
        event.Remove(this); // removes the running handler itself
    });
    event.Add(&removed, [this] { calls.push_back("removed during the raise"); });
    event();
    EXPECT_EQ(calls, std::vector<std::string>{"shop"});
    calls.clear();
    event();
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
    event.Remove(&late);
}

TEST_F(ActionSystemTest, ListHandlerOfADeadSubscriberIsDropped) {
    ListEvent<>& event = ActionSystem::onSkinPurchaseClick;
    {
        engine::LifeToken subscriber;
        // The key's address outlives the token but is used for comparison alone; the watch tells
        // that the subscriber is gone.
        event.Add(
            &subscriber, [this] { calls.push_back("dead"); }, subscriber.Watch());
    }
    event.Add(this, [this] { calls.push_back("alive"); });
    event();
    EXPECT_EQ(calls, std::vector<std::string>{"alive"});
    // After the raise the dead entry is out of the list, not merely skipped.
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(ActionSystemTest, StartAimingEventRaisesEveryAimingHandler) {
    int bot = 0;
    ActionSystem::OnStartedAimingEvent.Add(this, [this] { calls.push_back("player"); });
    ActionSystem::OnStartedAimingEvent.Add(&bot, [this] { calls.push_back("bot"); });
    ActionSystem::StartAimingEvent();
    // With the bot gone the second raise adds just one more "player", the third entry expected
    // below.
    ActionSystem::OnStartedAimingEvent.Remove(&bot);
    ActionSystem::StartAimingEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"player", "bot", "player"}));
}

} // namespace
} // namespace game
