#include "game/camera/CameraMover.h"
#include "game/data/ActionSystem.h"
#include "tests/game/camera/CameraRigFixture.h"

#include <algorithm>

namespace game {
namespace {

using CS = CameraState;

class CameraMoverTest : public testing::CameraRigFixture {};

TEST_F(CameraMoverTest, StartGlidesToTheMenuViewThenHangsUnderTheSwayAndAllowsALevel) {
    Step();
    EXPECT_EQ(CameraMover::instance.Get(), rig);
    EXPECT_EQ(rig->cameraState, CS::DEFAULT);
    EXPECT_EQ(controller->gameState.Get(), GameState::WAITING);

    Step(35); // 0.6 s after the first frame, less one frame
    EXPECT_FALSE(controller->readyToStart) << "a tap during the glide must not start a level";
    EXPECT_EQ(Camera().Parent(), nullptr);

    Step(); // 0.6 s after the first frame
    EXPECT_TRUE(controller->readyToStart);
    ExpectNear(Camera().GetPosition(), rig->defaultWaypoint->GetTransform().GetPosition());
    EXPECT_TRUE(SameRotation(Camera().GetRotation(), rig->defaultWaypoint->GetTransform().GetRotation()));
    EXPECT_EQ(Camera().Parent(), &wrapper->GetTransform());
    EXPECT_TRUE(wrapper->rotationTween.IsActive()) << "the menu sway starts with the camera on board";

    // The sway carries the camera around.
    const glm::vec3 settled = Camera().GetPosition();
    // The camera is a child of the wrapper, so turning the wrapper moves the camera in world space
    // although nothing moves it directly.
    RunSeconds(1.0);
    EXPECT_GT(glm::length(Camera().GetPosition() - settled), 0.1f);
}

struct WaypointCase {
    CS state;
    // A pointer to member, because the table is built before any rig exists; the test body applies
    // it to its own rig.
    engine::Ref<engine::SceneObject> CameraMover::*waypoint;
    bool follows;  // ends at waypoint + offset (followed) rather than on the waypoint (glided)
    bool detaches; // leaves the swaying wrapper
    // How long to run before checking the final pose. Followed waypoints get 8 s because smoothing
    // closes in on them gradually, while glides have a fixed length.
    double seconds;
};

// GoogleTest finds this by its name and argument type when it prints a case, and the suite below
// uses the same text as the test name. The array is indexed by the enum's numeric value, so its
// order must match CameraState, and the entries must be unique and free of spaces.
void PrintTo(const WaypointCase& c, std::ostream* out) {
    const char* names[] = {"DEFAULT",          "LOOK_AT_FRUTTY_SELECT", "LOOK_AT_PLAYERS_HEAD",
                           "LOOK_AT_PLAYER",   "LOOK_AT_BOT",           "LOOK_AT_BOT_FROM_DISTANCE",
                           "LOOK_AT_BOTH",     "LOOK_AT_THROWABLE",     "FOLLOW_PLAYER",
                           "GO_BACK_TO_PLAYER"};
    *out << names[static_cast<int>(c.state)];
}

class CameraMoverStateTest : public CameraMoverTest, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(CameraMoverStateTest, MovesToItsWaypoint) {
    const WaypointCase& c = GetParam();
    Settle();
    rig->SetState(c.state, nullptr, 3.0f);
    EXPECT_EQ(rig->cameraState, c.state);
    // Checked before any frame runs: detaching happens inside SetState itself.
    EXPECT_EQ(Camera().Parent() == nullptr, c.detaches);
    RunSeconds(c.seconds);

    const engine::Transform& waypoint = (rig->*c.waypoint)->GetTransform();
    ExpectNear(Camera().GetPosition(),
               waypoint.GetPosition() + (c.follows ? CameraRigFixture::OFFSET : glm::vec3(0)));
    EXPECT_TRUE(SameRotation(Camera().GetRotation(), waypoint.GetRotation()));
    // Only a followed waypoint becomes the rig's target; a glide reaches its waypoint without
    // setting it as one.
    EXPECT_EQ(rig->target.Get() == &waypoint.Object(), c.follows);
    if (c.detaches) {
        EXPECT_EQ(Camera().Parent(), nullptr);
        EXPECT_FALSE(wrapper->rotationTween.IsActive());
        // This quaternion is the identity, since glm takes w first.
        EXPECT_TRUE(SameRotation(wrapper->GetTransform().GetRotation(), glm::quat(1, 0, 0, 0)))
            << "the wrapper is back at rest";
    } else {
        EXPECT_EQ(Camera().Parent(), &wrapper->GetTransform());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Viewpoints, CameraMoverStateTest,
    ::testing::Values(
        WaypointCase{CS::LOOK_AT_FRUTTY_SELECT, &CameraMover::lookAtFruttySelectWaypoint, false, true, 0.75},
        WaypointCase{CS::LOOK_AT_PLAYERS_HEAD, &CameraMover::lookAtPlayersHeadWaypoint, false, false, 0.6},
        WaypointCase{CS::LOOK_AT_PLAYER, &CameraMover::lookAtPlayerWaypoint, true, true, 8.0},
        WaypointCase{CS::LOOK_AT_BOT, &CameraMover::lookAtBotWaypoint, true, true, 8.0},
        WaypointCase{CS::LOOK_AT_BOT_FROM_DISTANCE, &CameraMover::lookAtBotFromDistanceWaypoint, true, true,
                     8.0},
        WaypointCase{CS::LOOK_AT_BOTH, &CameraMover::lookAtBothWaypoint, true, true, 8.0}),
    [](const ::testing::TestParamInfo<WaypointCase>& param) {
        return ::testing::PrintToString(param.param);
    });

TEST_F(CameraMoverTest, DuelLookAtBotFollowsTheWaypointFromHalfwayThroughTheTurn) {
    Settle();
    rig->SetState(CS::LOOK_AT_BOT, nullptr, 3.0f);
    EXPECT_TRUE(rig->rotationTween.IsActive());
    // The handover is due on frame 30, so 29 frames must leave the target empty and one more must
    // set it. Another 30 complete the 1 s turn.
    Step(29);
    EXPECT_FALSE(rig->target);
    Step(); // rotationTime x 0.5 = 0.5 s
    EXPECT_EQ(rig->target, rig->lookAtBotWaypoint);
    Step(30);
    EXPECT_TRUE(SameRotation(Camera().GetRotation(), rig->lookAtBotWaypoint->GetTransform().GetRotation()));
    EXPECT_FALSE(rig->rotationTween.IsActive());
}

// It heads for a point in front of the opponent, above its head, as seen from
// where the camera is: over the runner's shoulder rather than to its feet.
TEST_F(CameraMoverTest, QuestLookAtBotFollowsTheOpponentWithoutTurning) {
    controller->questLevel = true;
    Settle();
    // Set beforehand so that the check below proves SetState clears it.
    rig->rotateToTarget = true;
    rig->SetState(CS::LOOK_AT_BOT, nullptr, 3.0f);
    EXPECT_EQ(rig->target.Get(), &controller->bot->Object());
    EXPECT_FALSE(rig->rotateToTarget);
    EXPECT_FLOAT_EQ(rig->smoothTime, CameraMover::QUEST_BOT_SMOOTH_TIME);
    EXPECT_FALSE(rig->rotationTween.IsActive());
    const glm::vec3 from = Camera().GetPosition();
    const glm::vec3 bot = controller->bot->GetTransform().GetPosition();
    // The expected spot lies on the horizontal line from the opponent to where the camera stood at
    // the request. Dropping y keeps the camera's own height out of the direction: an offset of (3,
    // 5, 4) becomes (3, 0, 4) and normalises to (0.6, 0, 0.8). The view height is then added
    // separately.
    glm::vec3 back = from - bot;
    back.y = 0.0f;
    RunSeconds(10.0);
    ExpectNear(Camera().GetPosition(),
               bot + glm::normalize(back) * CameraMover::QUEST_BOT_VIEW_DISTANCE +
                   glm::vec3(0, CameraMover::QUEST_BOT_VIEW_HEIGHT, 0),
               1e-2f);
}

TEST_F(CameraMoverTest, FollowPlayerHandsOverAfterAThirdOfTheDelayAndTightensAfterAllOfIt) {
    Settle();
    engine::Transform& follow = followTarget->GetTransform();
    rig->SetState(CS::FOLLOW_PLAYER, &follow, 3.0f);
    EXPECT_FALSE(rig->beginning);
    EXPECT_TRUE(rig->rotationTween.IsActive()) << "the first request turns to the follow target";
    EXPECT_EQ(Camera().Parent(), nullptr);

    // While it turns, it swings over the player to the seat behind it rather
    // than looking down the road from the menu's viewpoint.
    const glm::vec3 from = Camera().GetPosition();
    const glm::vec3 seat = follow.GetPosition() + OFFSET;
    float lowest = from.y;
    for (int frame = 0; frame < 59; ++frame) {
        Step();
        lowest = std::min(lowest, Camera().GetPosition().y);
    }
    EXPECT_GE(lowest, std::min(from.y, seat.y) - 1e-3f);
    ExpectNear(Camera().GetPosition(), seat, 0.05f);
    EXPECT_FALSE(rig->target);
    EXPECT_FALSE(rig->rotateToTarget);
    Step(); // 1 s
    EXPECT_EQ(rig->target.Get(), followTarget);
    EXPECT_TRUE(rig->rotateToTarget);
    Step(119);
    EXPECT_FLOAT_EQ(rig->smoothTime, 0.3f);
    Step(); // 3 s
    EXPECT_FLOAT_EQ(rig->smoothTime, CameraMover::FOLLOW_SMOOTH_TIME);

    // The camera trails the running player and turns with it.
    follow.Object().GetTransform().Parent()->SetPosition({0, 0, 20});
    follow.Object().GetTransform().Parent()->SetEulerAngles({0, 30, 0});
    RunSeconds(5.0);
    ExpectNear(Camera().GetPosition(), follow.GetPosition() + OFFSET);
    EXPECT_TRUE(SameRotation(Camera().GetRotation(), follow.GetRotation()));

    // Frozen while the game is paused.
    eng.time.SetTimeScale(0.0f);
    follow.Object().GetTransform().Parent()->SetPosition({0, 0, 30});
    const glm::vec3 before = Camera().GetPosition();
    RunSeconds(1.0);
    EXPECT_EQ(Camera().GetPosition(), before);
    eng.time.SetTimeScale(1.0f);

    // Later requests do not turn first.
    rig->SetState(CS::FOLLOW_PLAYER, &follow, 3.0f);
    EXPECT_FALSE(rig->rotationTween.IsActive());
}

TEST_F(CameraMoverTest, GoBackToPlayerHandsOverToFollowPlayerAfter1Point8SecondsAtOnce) {
    Settle();
    rig->SetState(CS::GO_BACK_TO_PLAYER, nullptr, 3.0f);
    // No transform was passed, yet the target is set at once: this state uses the rig's own follow
    // target.
    EXPECT_EQ(rig->target.Get(), followTarget);
    EXPECT_FLOAT_EQ(rig->smoothTime, CameraMover::GO_BACK_SMOOTH_TIME);
    EXPECT_EQ(Camera().Parent(), &wrapper->GetTransform()) << "no detach";

    // 1.8 s is 108 frames, so the state must hold through 107 and change on the next.
    Step(107);
    EXPECT_EQ(rig->cameraState, CS::GO_BACK_TO_PLAYER);
    EXPECT_FALSE(rig->rotateToTarget);
    Step(); // 1.8 s
    EXPECT_EQ(rig->cameraState, CS::FOLLOW_PLAYER);
    EXPECT_EQ(rig->target.Get(), followTarget);
    EXPECT_TRUE(rig->rotateToTarget);
    // Tight smoothing and turning apply on the handover frame itself, without the delays that a
    // direct FOLLOW_PLAYER request goes through.
    EXPECT_FLOAT_EQ(rig->smoothTime, CameraMover::FOLLOW_SMOOTH_TIME);
    EXPECT_EQ(Camera().Parent(), nullptr);
}

TEST_F(CameraMoverTest, LookAtThrowableFollowsTheGivenObjectWithSlowerSmoothing) {
    Settle();
    engine::SceneObject& frutty = eng.world.Create("Frutty");
    rig->SetState(CS::LOOK_AT_THROWABLE, &frutty.GetTransform(), 3.0f);
    EXPECT_EQ(rig->target.Get(), &frutty);
    EXPECT_FLOAT_EQ(rig->smoothTime, CameraMover::THROWABLE_SMOOTH_TIME);
    EXPECT_EQ(Camera().Parent(), nullptr);

    // A destroyed target simply ends the following.
    eng.world.Destroy(frutty);
    // One frame passes after the destruction before the position is recorded; from then on the
    // camera must not move at all.
    Step();
    const glm::vec3 left = Camera().GetPosition();
    Step(10);
    EXPECT_EQ(Camera().GetPosition(), left);
}

TEST_F(CameraMoverTest, OpponentsDrawLooksAtBothFightersAfterADelay) {
    Settle();
    ActionSystem::onBotDraw();
    // 0.4 s is 24 frames, so the state may not change during the first 23. The test never calls
    // SetState: the draw event alone triggers the move.
    Step(23);
    EXPECT_EQ(rig->cameraState, CS::DEFAULT);
    Step(); // 0.4 s
    EXPECT_EQ(rig->cameraState, CS::LOOK_AT_BOTH);
    EXPECT_EQ(rig->target, rig->lookAtBothWaypoint);
}

TEST_F(CameraMoverTest, ASecondRigRemovesItself) {
    Step();
    // The first rig has already registered itself as the instance during the step above. The
    // newcomer's whole object is gone after the next step, so this reference must not be used
    // beyond it.
    engine::SceneObject& second = eng.world.Create("Second Camera");
    second.Add<CameraMover>();
    Step();
    EXPECT_EQ(CameraMover::instance.Get(), rig);
    EXPECT_EQ(eng.world.FindByName("Second Camera"), nullptr);
}

} // namespace
} // namespace game
