/*
 * Builds a small world around a camera that carries a CameraMover and gives tests the means to run
 * it and compare poses. The constructor wires the scene between BeginBuild and EndBuild, so a test
 * starts with its references set and no frame run by the fixture. Settle takes the rig through its
 * opening glide; after that a test can run time with RunSeconds and compare Camera() with an
 * expected pose through ExpectNear and SameRotation.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "game/camera/CameraFocusPlayerWrapper.h"
#include "game/camera/CameraMover.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/match/MainController.h"
#include "tests/game/data/GameDataFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace game::testing {

// The camera rig of the main scene without the rest of it: the rig on the
// camera, the swaying wrapper, one waypoint per viewpoint, and a match
// controller, opponent and player that only hold data (disabled, so none of
// their own start-up runs).
class CameraRigFixture : public GameDataFixture {
protected:
    static constexpr glm::vec3 OFFSET{0.0f, 0.5f, 0.0f};

    CameraRigFixture() {
        engine::World& world = eng.world;
        world.BeginBuild();
        controller = &world.Create("MainController").Add<MainController>();
        controller->SetEnabled(false);

        wrapper = &world.Create("CameraFocusPlayerWrapper").Add<CameraFocusPlayerWrapper>();
        wrapper->GetTransform().SetPosition({0, 1, 0});
        wrapper->rotateTo = 40.0f;
        wrapper->time = 2.0f;

        engine::SceneObject& cameraObject = world.Create("Main Camera");
        cameraObject.GetTransform().SetPosition({5, 5, -10});
        rig = &cameraObject.Add<CameraMover>();
        rig->smoothTime = 0.3f;
        rig->rotationTime = 1.0f;
        rig->offset = OFFSET;
        rig->playerFocusWrapper = wrapper;
        rig->defaultWaypoint = &Waypoint("Default", {0, 3, -6}, {15, 0, 0});
        rig->lookAtPlayerWaypoint = &Waypoint("LookAtPlayer", {0, 2, 4}, {5, 180, 0});
        rig->lookAtPlayersHeadWaypoint = &Waypoint("LookAtPlayersHead", {0, 2.2f, 1.5f}, {0, 170, 0});
        rig->lookAtBotWaypoint = &Waypoint("LookAtBot", {1, 3, 7}, {10, 20, 0});
        rig->lookAtBothWaypoint = &Waypoint("LookAtBoth", {6, 4, 5}, {20, -60, 0});
        rig->lookAtBotFromDistanceWaypoint = &Waypoint("LookAtBotFromDistance", {2, 4, 2}, {12, 10, 0});
        rig->lookAtFruttySelectWaypoint = &Waypoint("LookAtFruttySelect", {-2, 1, 2}, {30, -20, 0});

        engine::SceneObject& botObject = world.Create("Bot");
        botObject.GetTransform().SetPosition({0, 0, 11});
        controller->bot = &botObject.Add<Bot>();
        controller->bot->SetEnabled(false);

        engine::SceneObject& playerObject = world.Create("Player");
        Player& player = playerObject.Add<Player>();
        player.SetEnabled(false);
        // A child of the player, so its pose is local: 2 up, 4 behind and tilted by 10 degrees,
        // and it moves along when the player does.
        followTarget = &world.Create("FollowTarget", &playerObject.GetTransform());
        followTarget->GetTransform().SetLocalPosition({0, 2, -4});
        followTarget->GetTransform().SetLocalEulerAngles({10, 0, 0});
        player.followTarget = followTarget;
        controller->player = &player;
        world.EndBuild();
    }

    // Poses are set in world space with angles in degrees. The constructor calls this while the
    // build is still open, so the waypoints exist before EndBuild.
    engine::SceneObject& Waypoint(const std::string& name, const glm::vec3& position,
                                  const glm::vec3& euler) {
        engine::SceneObject& object = eng.world.Create(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object;
    }

    // Adding 0.5 before the cast rounds to the nearest frame: 0.29 s is 17.4 frames and runs 17. A
    // plain cast could lose a frame when a product lands just below a whole number.
    void RunSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // The start-up glide to DEFAULT: it begins on the first frame and ends
    // DEFAULT_MOVE_TIME after it.
    void Settle() {
        Step();
        RunSeconds(CameraMover::DEFAULT_MOVE_TIME);
    }

    engine::Transform& Camera() const { return rig->GetTransform(); }
    static bool SameRotation(const glm::quat& a, const glm::quat& b) {
        // q and -q are the same rotation, hence the absolute value. For unit quaternions the limit
        // lets through a difference of about half a degree.
        return std::abs(glm::dot(a, b)) > 0.99999f;
    }
    // Compares the distance between the points, not each axis. The comparison is strict, so a
    // tolerance of 0 would fail even for equal vectors.
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_LT(glm::length(actual - expected), tolerance)
            << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
            << expected.y << ", " << expected.z << ")";
    }

    MainController* controller = nullptr;
    CameraFocusPlayerWrapper* wrapper = nullptr;
    CameraMover* rig = nullptr;
    engine::SceneObject* followTarget = nullptr;
};

} // namespace game::testing
