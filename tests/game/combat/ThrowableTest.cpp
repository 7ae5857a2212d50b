/*
 * Follows a frutty from the hand to its removal: it grows while held, may hand over the turn when
 * it crosses a trigger point, and is spent on its first contact with a fighter. FlyingFrutty
 * supplies one already in flight and Touch brings about the contact, so these tests need no
 * aiming. The turn and removal checks are timed from the crossing.
 */
#include "game/combat/Throwable.h"

#include "tests/game/combat/DuelFixture.h"

namespace game {
namespace {

using testing::DuelFixture;

class ThrowableTest : public DuelFixture {};

TEST_F(ThrowableTest, ADrawnFruttyGrowsInTheHandAndFollowsIt) {
    Build();
    engine::SceneObject* templ = GameResources::GetThrowableByType(Frutty::Type::MELON);
    bot.controller->EquipThrowable(templ);
    // Right after equipping, the controller holds the template itself; the draw swaps in an
    // instance of its own within 0.4 s.
    EXPECT_EQ(bot.controller->throwable.Get(), templ);
    EXPECT_EQ(bot.State(), "DRAW");
    RunFor(0.4);
    engine::Ref<engine::SceneObject> held = bot.controller->throwable;
    ASSERT_TRUE(held);
    ASSERT_FALSE(held->IsTemplate());
    EXPECT_EQ(held->Get<Throwable>()->hand.Get(), bot.hand.Get());
    // The instance starts at a twentieth of its size and is full size 0.7 s later.
    EXPECT_FLOAT_EQ(held->GetTransform().GetLocalScale().x, 0.05f);
    RunFor(0.7);
    EXPECT_NEAR(held->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);

    bot.hand->GetTransform().SetLocalPosition({-0.5f, 2.0f, 0.3f});
    // The frutty takes over the hand's position during a frame, so a step is needed before
    // comparing.
    Step();
    EXPECT_EQ(held->GetTransform().GetPosition(), bot.hand->GetTransform().GetPosition());

    bot.controller->UnequipThrowable();
    // The removal shows by the next frame, when both references read empty.
    Step();
    EXPECT_FALSE(held);
    EXPECT_FALSE(bot.controller->throwable);
}

TEST_F(ThrowableTest, ATriggerPointHandsTheTurnOnlyToTheThrowersTarget) {
    Build();
    struct Case {
        bool ownedByPlayer;
        TriggerPoint::Type point;
        bool botTurn;
        bool playerTurn;
    };
    // The thrower and the point must belong to opposite sides: a player's frutty counts at
    // BEFORE_BOT and not at BEFORE_PLAYER. The last two rows start no turn, yet their frutty is
    // removed on the same schedule.
    const Case cases[] = {
        {true, TriggerPoint::Type::BEFORE_BOT, true, false},
        {false, TriggerPoint::Type::BEFORE_PLAYER, false, true},
        {true, TriggerPoint::Type::BEFORE_PLAYER, false, false},
        {false, TriggerPoint::Type::BEFORE_BOT, false, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left running, and resets the states and ragdolls that the
        // checks below read.
        eng.tweens.KillAll();
        bot.animator->Play("Idle");
        player.animator->Play("Idle");
        bot.ragdoll->Object().SetActive(false);
        player.ragdoll->Object().SetActive(false);

        engine::Ref<engine::SceneObject> frutty = &FlyingFrutty(c.ownedByPlayer, 0);
        const double crossed = eng.time.UnscaledNow();
        Touch(*frutty, PointBefore(c.point));
        // The ragdoll reacts at the touch itself, whereas the draw is looked for 2 s later.
        EXPECT_EQ(bot.ragdoll->Object().ActiveSelf(), c.botTurn);
        EXPECT_EQ(player.ragdoll->Object().ActiveSelf(), c.playerTurn);
        RunFor(2.0);
        EXPECT_EQ(bot.State() == "DRAW", c.botTurn);
        EXPECT_EQ(player.State() == "DRAW", c.playerTurn);

        // Removed 3.5 s after the crossing, hiding both health bars.
        RunFor(1.5 - FRAME);
        // 2 + 1.5 = 3.5 s less one frame: still there, and gone with the next step.
        EXPECT_TRUE(frutty);
        Step();
        EXPECT_FALSE(frutty);
        // The search begins 0.01 s after the crossing, less than a frame, so a hide from an
        // earlier case is not taken for this one.
        EXPECT_NEAR(*ScreenTime("UIBotHealth", false, crossed + 0.01) - crossed, 3.5, 1e-3);
        EXPECT_NEAR(*ScreenTime("UIPlayerHealth", false, crossed + 0.01) - crossed, 3.5, 1e-3);
    }
}

// A quest has no turns: a frutty crossing a trigger point there must not
// start the opponent's chain in the middle of the run.
TEST_F(ThrowableTest, OnAQuestATriggerPointStartsNoTurn) {
    Build({.kind = Kind::QUEST});
    RunFor(1.5);
    engine::SceneObject& frutty = FlyingFrutty(true, 0);
    Touch(frutty, PointBefore(TriggerPoint::Type::BEFORE_BOT));
    // Longer than the 2 s within which a duel's turn would show the draw.
    RunFor(3.0);
    EXPECT_NE(bot.State(), "DRAW");
    EXPECT_NE(match->gameState, GameState::DODGING);
}

TEST_F(ThrowableTest, TheFirstFighterContactSpendsTheFrutty) {
    Build();
    // Enough health to survive the hit of 9, so that a second one would show.
    BotRole().health = 100;
    engine::SceneObject& frutty = FlyingFrutty(true, 4);
    frutty.Get<engine::Rigidbody>()->SetVelocity({0, 0, 15});
    Touch(frutty, *bot.body);
    EXPECT_EQ(BotRole().health, 100 - 9);
    EXPECT_FALSE(frutty.Get<Throwable>()->active);
    // The contact keeps the forward speed and adds 5 upwards.
    EXPECT_EQ(frutty.Get<engine::Rigidbody>()->Velocity(), glm::vec3(0, 5, 15));
    engine::SceneObject* splash = eng.world.FindByName("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetTransform().GetPosition(), frutty.GetTransform().GetPosition());
    Touch(frutty, *bot.head); // spent: no second hit
    EXPECT_EQ(BotRole().health, 100 - 9);
    RunFor(0.2);
    EXPECT_NEAR(frutty.GetTransform().GetLocalScale().x, 0.0f, 1e-5f);

    // Touching the player ends the dodge; a fighter collider without a marker deals nothing.
    engine::SceneObject& arm = eng.world.Create("Arm", &player.root->GetTransform());
    arm.Add<engine::SphereCollider>(0.2f).isTrigger = true;
    // Set so that the change to WAITING can be seen.
    match->gameState = GameState::DODGING;
    const int health = PlayerRole().health;
    engine::SceneObject& second = FlyingFrutty(false, 4);
    Touch(second, arm);
    EXPECT_EQ(match->gameState, GameState::WAITING);
    EXPECT_EQ(PlayerRole().health, health);
    EXPECT_FALSE(second.Get<Throwable>()->active);
}

} // namespace
} // namespace game
