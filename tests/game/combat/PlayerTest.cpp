#include "game/combat/Player.h"

#include "game/match/Coin.h"
#include "game/match/EnemyEncounterTrigger.h"
#include "game/match/QuestFinishedTrigger.h"
#include "tests/game/combat/DuelFixture.h"

#include <cmath>

namespace game {
namespace {

using testing::DuelFixture;
using AimType = UIAiming::AimType;

class PlayerTest : public DuelFixture {
protected:
    // Opens the player's aim meter through the turn chain and puts the marker at `markerX`.
    void AimWithMarkerAt(float markerX) {
        player.controller->NextMove(0.0f);
        // A fatal assertion leaves just this helper; the calling test goes on, so later failures
        // there may stem from here.
        ASSERT_TRUE(SecondsUntil([this] { return match->gameState == GameState::AIMING; }));
        // Placed after aiming has begun. The tests use x = 10 for a PERFECT throw and x = -400 for
        // a WORST one.
        marker->GetTransform().SetLocalPosition({markerX, 0, 0});
    }
    // The frutty the player holds at the moment of the tap, and the moment of the release.
    engine::Ref<engine::SceneObject> TapAndRelease() {
        // Taken before the tap because the controller lets go of the frutty after the release. The
        // Ref turns empty once the object is destroyed, so callers can also test for its removal.
        engine::Ref<engine::SceneObject> frutty = player.controller->throwable;
        // While the draw is running the controller still holds the template, which must not be
        // thrown. ADD_FAILURE is used because ASSERT macros need a function that returns void.
        if (!frutty || frutty->IsTemplate()) {
            ADD_FAILURE() << "the player holds no frutty";
            return frutty;
        }
        Tap();
        // At 1/60 s per frame, 0.455 s is 27.3 frames: 27 run here, still in the hand, and the
        // Step below makes the 28th, which releases the frutty.
        RunFor(0.455); // the last frame before 0.455 s after the tap's frame
        // The rigidbody is added at the release, so its absence shows that the frutty has not left
        // the hand.
        EXPECT_FALSE(frutty->Get<engine::Rigidbody>());
        Step();
        return frutty;
    }
};

TEST_F(PlayerTest, TheGradeDecidesWhereTheThrowLands) {
    struct Case {
        AimType aim;
        float minDx, maxDx; // |dx|
        float minDy, maxDy;
    };
    // Equal bounds mean a fixed value: NORMAL is always 0.25 to one side, and BAD always drops by
    // 0.94. WORST is the one grade that may also land above the target.
    const Case cases[] = {
        {AimType::PERFECT, 0.0f, 0.0f, 0.0f, 0.0f},  {AimType::VERY_GOOD, 0.0f, 0.2f, -0.84f, -0.84f},
        {AimType::GOOD, 0.0f, 0.2f, -1.24f, -1.24f}, {AimType::NORMAL, 0.25f, 0.25f, -0.85f, -0.75f},
        {AimType::BAD, 0.4f, 0.45f, -0.94f, -0.94f}, {AimType::WORST, 0.6f, 0.7f, -2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        bool left = false;
        bool right = false;
        // The offset is drawn at random, so the test checks bounds over many draws instead of
        // exact values.
        for (int i = 0; i < 300; ++i) {
            const Player::Offset offset = Player::DrawOffset(c.aim);
            EXPECT_GE(std::abs(offset.dx), c.minDx - 1e-6f);
            EXPECT_LE(std::abs(offset.dx), c.maxDx + 1e-6f);
            EXPECT_GE(offset.dy, c.minDy - 1e-6f);
            EXPECT_LE(offset.dy, c.maxDy + 1e-6f);
            left |= offset.dx < 0.0f;
            right |= offset.dx > 0.0f;
        }
        // Both signs must turn up in 300 draws. PERFECT has dx = 0, which sets neither flag, so it
        // is left out.
        if (c.maxDx > 0.0f) {
            EXPECT_TRUE(left && right) << static_cast<int>(c.aim);
        }
    }
}

TEST_F(PlayerTest, ATapInTheMainMenuStartsTheDuelAndLaterThrows) {
    Build();
    Tap();
    ASSERT_EQ(Traced("start").size(), 1u);
    ASSERT_TRUE(SecondsUntil([this] { return match->gameState == GameState::AIMING; }));
    marker->GetTransform().SetLocalPosition({10, 0, 0});

    // Not yet ready: the first 0.85 s of a turn ignore taps.
    RunFor(0.5 - FRAME);
    Tap();
    EXPECT_TRUE(Traced("throw").empty());
    EXPECT_EQ(match->gameState, GameState::AIMING);
    // About 0.9 s have now passed since aiming began, which is beyond the 0.85 s, so the next tap
    // counts.
    RunFor(0.4);
    engine::Ref<engine::SceneObject> frutty = TapAndRelease();
    // Exactly one throw: the early tap was dropped, not stored for later.
    ASSERT_EQ(Traced("throw").size(), 1u);
    EXPECT_EQ(Traced("throw")[0]["by"], "player");
    EXPECT_EQ(Traced("throw")[0]["grade"], "PERFECT");
    EXPECT_EQ(match->gameState, GameState::WAITING);
    EXPECT_FALSE(aiming->Object().ActiveSelf());
    EXPECT_EQ(player.State(), "THROWING");

    ASSERT_TRUE(frutty);
    auto& throwable = *frutty->Get<Throwable>();
    EXPECT_FALSE(throwable.hand);
    EXPECT_TRUE(throwable.ownedByPlayer);
    EXPECT_EQ(throwable.strength, PlayerRole().strength);
    auto& body = *frutty->Get<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass, 200.0f);
    EXPECT_FALSE(body.useGravity);
    // Contacts are off at the release and back on within half a second.
    EXPECT_FALSE(frutty->Get<engine::SphereCollider>()->Enabled());
    RunFor(0.5);
    EXPECT_TRUE(frutty->Get<engine::SphereCollider>()->Enabled());
    EXPECT_FALSE(player.controller->throwable);

    // With the 0.5 s above this makes 2 s, the full flight in a duel. PERFECT adds no offset, so
    // the frutty ends on the throw point itself.
    RunFor(1.5);
    const glm::vec3 target = bot.throwPoint->GetTransform().GetPosition();
    const glm::vec3 landed = frutty->GetTransform().GetPosition();
    EXPECT_NEAR(landed.x, target.x, 1e-4f);
    EXPECT_NEAR(landed.y, target.y, 1e-4f);
    EXPECT_NEAR(landed.z, target.z, 1e-4f);
    // Gravity was off at the release and comes on by the end of the flight, when the body is
    // handed a forward velocity: 15 here, but 5 after a WORST throw.
    EXPECT_TRUE(body.useGravity);
    EXPECT_EQ(body.Velocity(), glm::vec3(0, 0, 15));
}

TEST_F(PlayerTest, ATapOnTheInterfaceIsNotATapOnTheScene) {
    Build();
    eng.touch.SetInterfaceTest([](glm::vec2) { return true; });
    Tap();
    EXPECT_TRUE(Traced("start").empty());
    // The same tap now goes through, which proves that the interface test alone held back the
    // first one.
    eng.touch.SetInterfaceTest([](glm::vec2) { return false; });
    Tap();
    EXPECT_EQ(Traced("start").size(), 1u);
}

TEST_F(PlayerTest, AWorstThrowMissesSidewaysAndEndsSlowly) {
    Build();
    AimWithMarkerAt(-400.0f);
    RunFor(0.9);
    engine::Ref<engine::SceneObject> frutty = TapAndRelease();
    EXPECT_EQ(Traced("throw").at(0)["grade"], "WORST");
    EXPECT_TRUE(PlayerRole().miss);
    RunFor(2.0);
    // The miss is measured from the bot's throw point; the bounds are those of the WORST grade,
    // with slack for float positions.
    const glm::vec3 offset =
        frutty->GetTransform().GetPosition() - bot.throwPoint->GetTransform().GetPosition();
    EXPECT_GE(std::abs(offset.x), 0.6f - 1e-4f);
    EXPECT_LE(std::abs(offset.x), 0.7f + 1e-4f);
    EXPECT_GE(offset.y, -2.0f - 1e-4f);
    EXPECT_LE(offset.y, 1.0f + 1e-4f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-4f);
    EXPECT_EQ(frutty->Get<engine::Rigidbody>()->Velocity(), glm::vec3(0, 0, 5));
}

TEST_F(PlayerTest, ADodgeRunsOutAndBackOnceAtATime) {
    Build();
    match->gameState = GameState::DODGING;
    auto x = [this] { return player.root->GetTransform().GetPosition().x; };
    Tap();
    EXPECT_TRUE(PlayerRole().dodging);
    EXPECT_EQ(player.State(), "DODGE");
    RunFor(0.2 - FRAME);
    Tap();       // ignored: the dodge is still running
    // Had the second tap restarted the dodge, the player would not be at the far end, x = 1.6, at
    // this moment. The way back takes another 0.4 s.
    RunFor(0.2); // 0.4 s after the first tap's frame
    EXPECT_NEAR(x(), 1.6f, 1e-4f);
    RunFor(0.4);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);
    EXPECT_FALSE(PlayerRole().dodging);
    // Back at the start, the player can dodge again.
    Tap();
    EXPECT_TRUE(PlayerRole().dodging);
}

TEST_F(PlayerTest, OnAQuestTheThrowTakesHalfTheFlightThenTheRunGoesOn) {
    Build({.kind = Kind::QUEST});
    ASSERT_TRUE(match->questLevel);
    EXPECT_EQ(BotRole().health, 1);
    RunFor(1.5); // the frutty the player drew at start is in the hand
    PlayerRole().TargetQuestBot(true);
    EXPECT_EQ(match->gameState, GameState::AIMING);
    RunFor(0.3);
    EXPECT_NEAR(glm::dot(bot.root->GetTransform().Forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    // 0.3 + 0.6 = 0.9 s since aiming began, past the time in which taps are ignored.
    RunFor(0.6);
    engine::Ref<engine::SceneObject> frutty = TapAndRelease();
    ASSERT_TRUE(frutty);
    RunFor(0.5);
    const float midY = frutty->GetTransform().GetPosition().y;
    // The second half brings the flight to 1 s, against 2 s in a duel.
    RunFor(0.5);
    const glm::vec3 target = bot.throwPoint->GetTransform().GetPosition();
    EXPECT_NEAR(glm::distance(frutty->GetTransform().GetPosition(), target), 0.0f, 1e-4f);
    // Linear: halfway through the flight the frutty is halfway up (or down).
    const float startY = player.hand->GetTransform().GetPosition().y;
    // The hand's height is read after the flight, so this relies on the hand being as high as it
    // was at the release.
    EXPECT_NEAR(midY, (startY + target.y) * 0.5f, 1e-3f);

    // 2 s after the release the controller moves on; with no opponent left the run resumes 1 s later.
    const auto running = SecondsUntil([this] { return match->gameState == GameState::RUNNING; });
    ASSERT_TRUE(running);
    // Counted from the landing, 1 s after the release: 1 + 2 = 3 s, the controller's 2 s plus 1 s
    // until the run resumes.
    EXPECT_NEAR(*running, 2.0, 1e-3);
    EXPECT_EQ(player.State(), "RUN");
    // No trigger point removes a quest frutty: it goes 3.5 s after its flight, hit or miss.
    RunFor(1.5 - 2 * FRAME);
    EXPECT_TRUE(frutty);
    // 2 s until the run plus 1.5 s make 3.5 s. The check above falls two frames short of that, and
    // these three frames step past it.
    RunFor(3 * FRAME);
    EXPECT_FALSE(frutty);
}

// The camera's seat over the shoulder looks at the opponent: with the
// opponent turned to face the player the picture must stay upright.
TEST_F(PlayerTest, TheQuestShoulderViewLooksAtTheOpponentUpright) {
    Build({.kind = Kind::QUEST});
    engine::SceneObject& follow = eng.world.Create("FollowTarget", &player.root->GetTransform());
    PlayerRole().followTarget = &follow;
    for (const glm::vec3& place : {glm::vec3(0, 0, 11), glm::vec3(4, 0, 9), glm::vec3(-5, 0, 7)}) {
        // The parent is moved, so the bot keeps its local place; the half turn then makes it face
        // the player, looking along -z.
        bot.root->GetTransform().Parent()->SetPosition(place);
        bot.root->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        PlayerRole().TargetQuestBot(false);
        RunFor(0.4);
        const engine::Transform& seat = follow.GetTransform();
        // A dot product of 0.95 allows about 18 degrees of tilt; the 0.97 below allows about 14
        // degrees off the line to the bot.
        EXPECT_GT(glm::dot(seat.GetRotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0.95f) << "upright";
        const glm::vec3 toBot =
            glm::normalize(bot.throwPoint->GetTransform().GetPosition() - seat.GetPosition());
        EXPECT_GT(glm::dot(seat.Forward(), toBot), 0.97f) << "looking at the opponent from " << place.x;
    }
}

TEST_F(PlayerTest, RunningIntoQuestTriggers) {
    Build({.kind = Kind::QUEST});
    PlayerRole().StartMoving();
    EXPECT_TRUE(PlayerRole().moveForward);
    auto trigger = [this](const char* name) -> engine::SceneObject& {
        engine::SceneObject& object = eng.world.Create(name);
        object.Add<engine::BoxCollider>().isTrigger = true;
        return object;
    };
    auto enter = [this](engine::SceneObject& object) {
        eng.world.DispatchTriggerEnter(*player.root, *object.Get<engine::Collider>());
    };

    Var::coinPitch = 1.4f;
    engine::SceneObject& encounter = trigger("Encounter");
    encounter.Add<EnemyEncounterTrigger>();
    const engine::Ref<engine::SceneObject> encounterRef = &encounter;
    enter(encounter);
    EXPECT_FLOAT_EQ(Var::coinPitch, 1.0f);
    EXPECT_FALSE(PlayerRole().moveForward);
    EXPECT_EQ(player.State(), "IDLE");
    const auto aims = SecondsUntil([this] { return match->gameState == GameState::AIMING; });
    ASSERT_TRUE(aims);
    EXPECT_NEAR(*aims, 1.0, 1e-3);
    EXPECT_TRUE(aiming->Object().ActiveSelf());

    engine::SceneObject& coinObject = trigger("Coin");
    auto& coin = coinObject.Add<Coin>();
    Step();
    const int coins = Var::GetPlayerCoins();
    enter(coinObject);
    enter(coinObject); // collected once
    EXPECT_TRUE(coin.activated);
    RunFor(0.25);
    EXPECT_EQ(Var::GetPlayerCoins(), coins + 1);

    enter(*bot.body);
    EXPECT_FALSE(bot.root->ActiveSelf()) << "the whole opponent leaves the road, not the touched volume";

    engine::SceneObject& gate = trigger("Finish");
    auto& finish = gate.Add<QuestFinishedTrigger>();
    PlayerRole().StartMoving();
    enter(gate);
    EXPECT_TRUE(finish.activated);
    EXPECT_FALSE(PlayerRole().moveForward);
    const auto win = SecondsUntil([this] { return player.State() == "QUEST_WIN"; });
    ASSERT_TRUE(win);
    EXPECT_NEAR(*win, 0.5, 1e-3);
    const double at = eng.time.UnscaledNow();
    ASSERT_TRUE(SecondsUntil([this] { return ScreenTime("UIWin", true).has_value(); }));
    EXPECT_NEAR(*ScreenTime("UIWin", true) - at, 1.0, 1e-3);
    EXPECT_FALSE(encounterRef);
}

} // namespace
} // namespace game
