#include "game/camera/FollowAcrossGround.h"
#include "game/camera/FollowObject.h"
#include "game/camera/LookAtCamera.h"
#include "tests/game/camera/CameraRigFixture.h"

namespace game {
namespace {

class CameraHelpersTest : public testing::CameraRigFixture {
protected:
    float WrapperYaw() const { return wrapper->GetTransform().GetEulerAngles().y; }
};

TEST_F(CameraHelpersTest, SwaySweepsBackAndForthForeverAndStopsAtRest) {
    rig->playerFocusWrapper = nullptr; // the wrapper on its own
    wrapper->GetTransform().SetLocalEulerAngles({0, 10, 0});
    Step(); // the wrapper remembers its rest angles before its first frame
    wrapper->AddedChild();
    wrapper->AddedChild(); // a repeated start must not leave a second sway running
    // rotateTo 40, 2 s per sweep, in-out-quad: halfway in angle at halfway in time.
    const struct {
        double at;
        float yaw;
    } path[] = {{1.0, 25.0f}, {2.0, 40.0f}, {3.0, 25.0f}, {4.0, 10.0f}, {6.0, 40.0f}, {8.0, 10.0f}};
    // The table holds absolute times, so each run covers only the difference from the previous
    // one.
    double elapsed = 0.0;
    for (const auto& point : path) {
        RunSeconds(point.at - elapsed);
        elapsed = point.at;
        EXPECT_NEAR(WrapperYaw(), point.yaw, 0.05f) << "at " << point.at << " s";
    }

    // Half a second into a new sweep the yaw is about 13.75 (a quarter of the time is an eighth of
    // the 30 degrees), so the next check shows that RemovedChild restores the rest angle at once,
    // without a frame.
    RunSeconds(0.5);
    wrapper->RemovedChild();
    EXPECT_NEAR(WrapperYaw(), 10.0f, 1e-3f);
    RunSeconds(1.0);
    EXPECT_NEAR(WrapperYaw(), 10.0f, 1e-3f);
}

TEST_F(CameraHelpersTest, FollowObjectCopiesWorldPlacementAfterTweensMovedTheTarget) {
    engine::SceneObject& leader = Waypoint("Leader", {1, 2, 3}, {0, 45, 0});
    // The parent is shifted and turned, so copying local instead of world values would put the
    // follower in the wrong place.
    engine::SceneObject& parent = Waypoint("Parent", {-5, 0, 0}, {0, 90, 0});
    FollowObject& follower = eng.world.Create("Follower", &parent.GetTransform()).Add<FollowObject>();
    follower.objectToFollow = &leader;
    eng.tweens.Move(leader.GetTransform(), {4, 0, -2}, 1.0f);
    eng.tweens.Rotate(leader.GetTransform(), glm::vec3{0, -30, 10}, 1.0f);
    // Ten rounds of 7 frames run past the 1 s tweens, covering both the moving and the resting
    // leader.
    for (int frame = 0; frame < 70; frame += 7) {
        Step(7);
        ExpectNear(follower.GetTransform().GetPosition(), leader.GetTransform().GetPosition(), 1e-4f);
        EXPECT_TRUE(SameRotation(follower.GetTransform().GetRotation(), leader.GetTransform().GetRotation()));
    }

    follower.objectToFollow = nullptr; // stays where it is
    const glm::vec3 left = follower.GetTransform().GetPosition();
    leader.GetTransform().SetPosition({9, 9, 9});
    Step();
    EXPECT_EQ(follower.GetTransform().GetPosition(), left);
}

TEST_F(CameraHelpersTest, FollowAcrossGroundKeepsItsOwnHeightAndTurn) {
    engine::SceneObject& leader = Waypoint("Leader", {1, 2, 3}, {0, 45, 0});
    engine::SceneObject& sky = Waypoint("Sky", {0, -4, 5}, {0, 10, 0});
    sky.Add<FollowAcrossGround>().objectToFollow = &leader;
    eng.tweens.Move(leader.GetTransform(), {40, 7, -120}, 1.0f);
    for (int frame = 0; frame < 70; frame += 7) {
        Step(7);
        const glm::vec3 over = leader.GetTransform().GetPosition();
        ExpectNear(sky.GetTransform().GetPosition(), {over.x, -4, over.z}, 1e-4f);
        EXPECT_TRUE(
            SameRotation(sky.GetTransform().GetRotation(), glm::quat(glm::radians(glm::vec3{0, 10, 0}))));
    }
}

TEST_F(CameraHelpersTest, LookAtCameraKeepsFacingTheRigCamera) {
    LookAtCamera& sign = eng.world.Create("Sign").Add<LookAtCamera>();
    sign.GetTransform().SetPosition({0, 1, 8});
    for (int frame = 0; frame < 60; frame += 5) { // through the start-up glide
        Step(5);
        const glm::vec3 toCamera = glm::normalize(Camera().GetPosition() - sign.GetTransform().GetPosition());
        // A dot product of 0.9999 allows an error of about 0.8 degrees.
        EXPECT_GT(glm::dot(sign.GetTransform().Forward(), toCamera), 0.9999f) << "frame " << frame + 5;
    }
}

} // namespace
} // namespace game
