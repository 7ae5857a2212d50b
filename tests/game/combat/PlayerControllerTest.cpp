/*
 * Tests what both fighters share: damage, the passing of turns, death, the tutorial stop and
 * skins. Most tests start a chain with a contact through Touch, since crossing the point in front
 * of a fighter schedules that fighter's turn and a hit on head or body changes the delay. They
 * then measure the wait until an animator state, a game state or a traced event appears. Delays
 * are counted from the last contact or state change, so extra steps between two checks shift the
 * expected numbers.
 */
#include "game/combat/PlayerController.h"

#include "tests/game/combat/DuelFixture.h"

namespace game {
namespace {

using testing::DuelFixture;

class PlayerControllerTest : public DuelFixture {
protected:
    // Stops every pending chain and puts the opponent back on its feet with plenty of health.
    void ResetBot() {
        // Pending actions go first, so nothing left from the previous round can change the state
        // set below. A health of 1000 keeps the weak hits of these tests from killing.
        eng.tweens.KillAll();
        bot.animator->Play("Idle");
        bot.controller->alive = true;
        BotRole().health = 1000;
    }
    // Looks at the state before stepping, so a bot still in DRAW from an earlier turn would give
    // 0. ResetBot avoids that by playing "Idle".
    std::optional<double> UntilBotTurn() {
        return SecondsUntil([this] { return bot.State() == "DRAW"; });
    }
};

TEST_F(PlayerControllerTest, HitsTakeDamageFromTheThrowersStrength) {
    Build();
    struct Case {
        int strength;
        int head;
        int body;
    };
    const Case cases[] = {{0, 10, 7}, {1, 11, 7}, {2, 12, 8}, {8, 18, 11}, {15, 25, 14}};
    for (bool onPlayer : {true, false}) {
        PlayerController& fighter = *(onPlayer ? player.controller : bot.controller);
        // Hits go through the shared controller, but the health lives in the role, which is a
        // different type for each fighter.
        int& health = onPlayer ? PlayerRole().health : BotRole().health;
        for (const Case& c : cases) {
            // Restored before each hit, so 1000 minus the rest is the damage of that one hit.
            health = 1000;
            fighter.HeadShot(c.strength);
            EXPECT_EQ(1000 - health, c.head) << "head, strength " << c.strength;
            health = 1000;
            fighter.BodyHit(c.strength);
            EXPECT_EQ(1000 - health, c.body) << "body, strength " << c.strength;
        }
    }
    const auto hits = Traced("hit");
    // Two fighters, five strengths and two zones make 20 hits. The player comes first and the head
    // before the body, so the first entry is the player's head at strength 0, leaving 990, and the
    // last is the bot's body.
    ASSERT_EQ(hits.size(), 20u);
    EXPECT_EQ(hits[0]["target"], "player");
    EXPECT_EQ(hits[0]["zone"], "head");
    EXPECT_EQ(hits[0]["damage"], 10);
    EXPECT_EQ(hits[0]["health"], 990);
    EXPECT_EQ(hits[19]["target"], "bot");
    EXPECT_EQ(hits[19]["zone"], "body");
    EXPECT_TRUE(Traced("death").empty());
}

TEST_F(PlayerControllerTest, TheTargetsTurnComesAfterTheDelayOfWhatTheFruttyDid) {
    Build();
    struct Case {
        const char* what;
        bool ragdoll;
        const char* zone; // null: a miss
        double delay;
    };
    // Without a ragdoll every head shot knocks the fighter over.
    const Case cases[] = {
        {"miss", true, nullptr, 2.0},
        {"body hit", true, "body", 1.5},
        {"knock-over head shot", false, "head", 3.5},
    };
    // Kept aside because one of the cases takes the ragdoll away; it is put back for the random
    // part.
    const engine::Ref<engine::Ragdoll> ragdoll = bot.controller->ragdoll;
    for (const Case& c : cases) {
        ResetBot();
        bot.controller->ragdoll = c.ragdoll ? ragdoll : nullptr;
        engine::SceneObject& frutty = FlyingFrutty(true, 0);
        // Crossing the point alone gives the 2 s of a miss. A hit that follows replaces this
        // delay, with 1.5 s for the body and 3.5 s for a fall.
        Touch(frutty, *beforeBot);
        if (c.zone) {
            Touch(frutty, std::string(c.zone) == "head" ? *bot.head : *bot.body);
        }
        const auto delay = UntilBotTurn();
        ASSERT_TRUE(delay) << c.what;
        EXPECT_NEAR(*delay, c.delay, 1e-3) << c.what;
    }

    // With a ragdoll one head shot in five knocks the fighter over; the others give the turn back sooner.
    bot.controller->ragdoll = ragdoll;
    int knocked = 0;
    int standing = 0;
    // Runs until both outcomes have been seen. With one fall in five, 60 tries without any have a
    // chance of about two in a million.
    for (int i = 0; i < 60 && (knocked == 0 || standing == 0); ++i) {
        ResetBot();
        engine::SceneObject& frutty = FlyingFrutty(true, 0);
        Touch(frutty, *beforeBot);
        Touch(frutty, *bot.head);
        // Must be read right after the hit, because the wait below ends in DRAW.
        const bool fell = bot.State() == "FALL_BACKWARDS";
        const auto delay = UntilBotTurn();
        ASSERT_TRUE(delay);
        EXPECT_NEAR(*delay, fell ? 3.5 : 0.5, 1e-3);
        ++(fell ? knocked : standing);
    }
    EXPECT_GT(knocked, 0);
    EXPECT_GT(standing, 0);
}

TEST_F(PlayerControllerTest, OnlyTheLastOfTwoNextMovesRuns) {
    Build();
    bot.controller->NextMove(1.0f);
    // Half a second passes between the calls. If the first move were still pending, the turn would
    // come 0.5 s after the second call and not the full 1.0 s.
    Step(30);
    bot.controller->NextMove(1.0f);
    const auto delay = UntilBotTurn();
    ASSERT_TRUE(delay);
    EXPECT_NEAR(*delay, 1.0, 1e-3);
    EXPECT_EQ(Traced("throw").size(), 0u);
}

TEST_F(PlayerControllerTest, TheOpponentsDeathEndsTheDuelInVictory) {
    Build();
    // A head shot at strength 0 takes 10, more than the 5 left, so this also shows that health
    // stops at 0.
    BotRole().health = 5;
    engine::SceneObject& frutty = FlyingFrutty(true, 0);
    Touch(frutty, *beforeBot);
    const double hitTime = eng.time.UnscaledNow();
    Touch(frutty, *bot.head);

    EXPECT_EQ(BotRole().health, 0);
    EXPECT_FALSE(bot.controller->alive);
    EXPECT_TRUE(bot.ragdoll->IsDead()); // falls at once on a head shot
    EXPECT_NE(bot.State(), "FALL_BACKWARDS");
    EXPECT_FALSE(match->playerSaver->ActiveSelf());
    ASSERT_EQ(Traced("death").size(), 1u);
    EXPECT_EQ(Traced("death")[0]["fighter"], "bot");

    const auto dance = SecondsUntil([this] { return player.State() == "DANCE1"; });
    ASSERT_TRUE(dance);
    EXPECT_NEAR(*dance, 0.5, 1e-3);
    // Together with the 0.5 s before the dance this ends one frame short of 2 s after the hit. The
    // next step must bring the layer change, on the fighter and on its head below it.
    RunFor(1.5 - FRAME);
    EXPECT_EQ(bot.root->Layer(), 0);
    Step();
    EXPECT_EQ(bot.root->Layer(), PlayerController::DEFEATED_LAYER);
    EXPECT_EQ(bot.head->Layer(), PlayerController::DEFEATED_LAYER);

    ASSERT_TRUE(SecondsUntil([this] { return ScreenTime("UIWin", true).has_value(); }));
    EXPECT_NEAR(*ScreenTime("UIWin", true) - hitTime, 4.5, 1e-3);
    EXPECT_FALSE(ScreenTime("UILose", true));
}

TEST_F(PlayerControllerTest, ThePlayersDeathEndsTheDuelInDefeat) {
    Build();
    // A body hit at strength 0 takes 7, more than the 3 left.
    PlayerRole().health = 3;
    engine::SceneObject& frutty = FlyingFrutty(false, 0);
    Touch(frutty, *beforePlayer);
    const double hitTime = eng.time.UnscaledNow();
    Touch(frutty, *player.body);

    EXPECT_EQ(PlayerRole().health, 0);
    EXPECT_EQ(player.State(), "FALL_FORWARD");
    EXPECT_FALSE(player.ragdoll->IsDead()); // a body hit fells 0.3 s later
    const auto fall = SecondsUntil([this] { return player.ragdoll->IsDead(); });
    ASSERT_TRUE(fall);
    EXPECT_NEAR(*fall, 0.3, 1e-3);
    EXPECT_TRUE(match->playerSaver->ActiveSelf());
    EXPECT_EQ(Traced("death").at(0)["fighter"], "player");

    ASSERT_TRUE(SecondsUntil([this] { return ScreenTime("UILose", true).has_value(); }));
    // Defeat shows its screen a second sooner than victory, which takes 4.5 s.
    EXPECT_NEAR(*ScreenTime("UILose", true) - hitTime, 3.5, 1e-3);
    // Finding "DANCE" at position 0 means the name begins with it, so any of the dances will do.
    EXPECT_EQ(bot.State().rfind("DANCE", 0), 0u) << bot.State();
    EXPECT_FALSE(ScreenTime("UIWin", true));
    EXPECT_EQ(player.root->Layer(), 0);
}

TEST_F(PlayerControllerTest, TheTurnChainAlternatesBetweenTheFighters) {
    Build();
    auto state = [this] { return match->gameState.Get(); };
    auto scaleX = [](const engine::Ref<engine::SceneObject>& o) {
        return o->GetTransform().GetLocalScale().x;
    };

    // The player's frutty crossed the point in front of the opponent and missed.
    Touch(FlyingFrutty(true, 0), *beforeBot);
    EXPECT_NEAR(*UntilBotTurn(), 2.0, 1e-3);
    // At the draw the controller holds just the template. The real frutty is spawned into the hand
    // 24 frames later, which is 0.4 s.
    EXPECT_TRUE(bot.controller->throwable->IsTemplate());
    Step(24);
    ASSERT_TRUE(bot.controller->throwable);
    EXPECT_FALSE(bot.controller->throwable->IsTemplate()); // in the hand 0.4 s after the draw
    EXPECT_EQ(bot.controller->throwable->GetTransform().GetPosition(),
              bot.hand->GetTransform().GetPosition());

    const auto aims = SecondsUntil([&] { return state() == GameState::DODGING; });
    // Aiming starts 2.4 s after the draw, and 0.4 s of that was used up by the 24 steps above.
    EXPECT_NEAR(*aims, 2.4 - 0.4, 1e-3);
    EXPECT_EQ(bot.State(), "AIMING");
    Step(30);
    EXPECT_FLOAT_EQ(scaleX(player.cylinder), 7.0f); // the player's pedestal widens for the coming throw
    EXPECT_FLOAT_EQ(player.cylinder->GetTransform().GetLocalScale().y, 1.0f);

    // Taken before the throw, so the test can still reach this frutty once it has left the hand.
    engine::Ref<engine::SceneObject> thrown = bot.controller->throwable;
    const auto throws = SecondsUntil([this] { return !Traced("throw").empty(); });
    ASSERT_TRUE(throws);
    // The wait began 30 frames after aiming did. Adding that 0.5 s back gives the time from aim to
    // throw, which lies between 1 and 2 s.
    EXPECT_GE(*throws + 0.5, 1.0 - 1e-3);
    EXPECT_LE(*throws + 0.5, 2.0 + FRAME);
    EXPECT_EQ(Traced("throw")[0]["by"], "bot");
    EXPECT_EQ(bot.State(), "THROWING");

    // The opponent's frutty crossed the point in front of the player.
    Step(60);
    ASSERT_TRUE(thrown);
    Touch(*thrown, *beforePlayer);
    // The turn goes back in two stages: WAITING with the draw 2 s after the crossing, then AIMING
    // with the aiming screen 1 s later.
    const auto turn = SecondsUntil([&] { return state() == GameState::WAITING; });
    EXPECT_NEAR(*turn, 2.0, 1e-3);
    EXPECT_EQ(player.State(), "DRAW");
    const auto aim = SecondsUntil([&] { return state() == GameState::AIMING; });
    EXPECT_NEAR(*aim, 1.0, 1e-3);
    EXPECT_TRUE(aiming->Object().ActiveSelf());
    EXPECT_EQ(player.State(), "AIMING");
    Step(30);
    EXPECT_FLOAT_EQ(scaleX(player.cylinder), 2.0f);
    EXPECT_FLOAT_EQ(scaleX(bot.cylinder), 7.0f); // now the opponent is the one aimed at
}

TEST_F(PlayerControllerTest, TheFirstDuelStopsForTheDodgeTutorial) {
    Build({.tutorialShown = false});
    Touch(FlyingFrutty(true, 0), *beforeBot);
    ASSERT_TRUE(SecondsUntil([this] { return match->gameState == GameState::TUTORIAL; }));
    EXPECT_TRUE(ScreenTime("UITutorial", true));
    // Well beyond the 2 s within which a throw would follow the aim, so the empty trace shows that
    // the turn really is held.
    RunFor(5.0);
    EXPECT_TRUE(Traced("throw").empty());
    EXPECT_EQ(match->gameState, GameState::TUTORIAL);

    // One tap does several things at once: it closes the tutorial, records it as shown and counts
    // as the player's first dodge.
    Tap();
    EXPECT_EQ(match->gameState, GameState::DODGING);
    EXPECT_TRUE(ScreenTime("UITutorial", false));
    EXPECT_TRUE(Var::GetTutorialShown());
    EXPECT_TRUE(PlayerRole().dodging);
    const auto throws = SecondsUntil([this] { return !Traced("throw").empty(); });
    ASSERT_TRUE(throws);
    // Tap has already run a frame of the delay, so the lower bound is one frame less than 1 s.
    EXPECT_GE(*throws, 1.0 - FRAME - 1e-3);
    EXPECT_LE(*throws, 2.0 + 1e-3);
}

TEST_F(PlayerControllerTest, ASkinShowsOnlyItsOwnHat) {
    Build();
    PlayerController& body = *player.controller;
    auto shown = [this] {
        std::vector<std::string> names;
        // Reads each hat's own active flag, so a hat left on from an earlier skin would appear in
        // the list.
        for (engine::Transform* hat : player.wearables->GetTransform().Children()) {
            if (hat->Object().ActiveSelf()) {
                names.push_back(hat->Object().Name());
            }
        }
        return names;
    };
    body.UpdateSkin(Skin::Type::HAT4);
    EXPECT_EQ(shown(), std::vector<std::string>{"HAT4"});
    EXPECT_EQ(body.meshRenderer->GetSharedMaterial(), GameResources::GetSkinMaterialByType(Skin::Type::HAT4));
    // Going from a hat to a plain skin has to switch the old hat off as well as change the
    // material.
    body.UpdateSkin(Skin::Type::CLASSIC2);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(body.meshRenderer->GetSharedMaterial(),
              GameResources::GetSkinMaterialByType(Skin::Type::CLASSIC2));
}

} // namespace
} // namespace game
