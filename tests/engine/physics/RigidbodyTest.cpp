/*
 * Checks single rigid bodies against results worked out by hand: falling, resting, forces,
 * teleports, kinematic moves, layers, compound shapes, scale and mass. Each test builds its own
 * small world, steps it for a set time and compares the transform or velocity with the expected
 * number, so no state passes between tests. Several change a property while the simulation is
 * running and expect the following steps to use it. The last test reverses the usual lifetimes and
 * lets components outlive the physics world.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include "engine/core/Transform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using physics_test::Scene;
using physics_test::STEP;

TEST(RigidbodyTest, FallsUnderGravityAndComesToRestOnABox) {
    Scene scene;
    scene.Ground(0.0f);
    SceneObject& ball = scene.Ball("Ball", {0, 3, 0}, 0.25f);
    Rigidbody& body = *ball.Get<Rigidbody>();

    scene.RunFor(0.5f);
    // 3 - 0.5 * 9.81 * 0.5² is about 1.77. Fixed steps of 0.02 s can miss the exact curve by about
    // 9.81 * 0.5 * 0.02 / 2 = 0.05, hence the tolerance of 0.08.
    float freeFall = 3.0f - 0.5f * 9.81f * 0.25f;
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, freeFall, 0.08f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.5f, 0.1f);

    scene.RunFor(2.5f);
    // At rest the centre is one radius above the ground's top face.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    // Compared exactly, because after a step the transform and the body must hold the same
    // position.
    EXPECT_EQ(body.Position(), ball.GetTransform().GetPosition());
}

// A body at rest falls asleep on the collider under it and is left alone
// there, whatever that collider's place; taking the collider away wakes it.
TEST(RigidbodyTest, ABodyAsleepOnAColliderFallsWhenTheColliderMovesAway) {
    Scene scene;
    SceneObject& ground = scene.Ground(0.0f, {2.0f, 1.0f, 2.0f});
    SceneObject& ball = scene.Ball("Ball", {0, 0.5f, 0}, 0.25f);
    scene.RunFor(4.0f); // comes to rest, then sleeps
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.25f, 0.02f);

    // The ground is 2 wide, so at x = 5 it spans 4 to 6 and no longer reaches under the ball at x
    // = 0.
    ground.GetTransform().SetPosition({5, -0.5f, 0});
    scene.RunFor(0.5f);
    // Half a second of free fall is about 1.2 units, from 0.25 down to roughly -1. A ball still
    // asleep would have stayed at 0.25.
    EXPECT_LT(ball.GetTransform().GetPosition().y, -0.5f);
}

TEST(RigidbodyTest, GravityCanBeSwitchedOffAndOnWhileRunning) {
    Scene scene;
    SceneObject& ball = scene.Ball("Ball", {0, 5, 0});
    Rigidbody& body = *ball.Get<Rigidbody>();
    body.useGravity = false;

    scene.RunFor(1.0f);
    EXPECT_FLOAT_EQ(ball.GetTransform().GetPosition().y, 5.0f);

    body.SetVelocity({2, 0, 0});
    scene.RunFor(1.0f);
    // The full 2 units in one second also show that no damping slows the body.
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ball.GetTransform().GetPosition().y, 5.0f);

    // Gravity comes back on a moving body. It must add the fall and leave the sideways speed as it
    // was.
    body.useGravity = true;
    scene.RunFor(1.0f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-3f);
}

TEST(RigidbodyTest, RelativeForceActsAlongTheBodysOwnAxes) {
    // Yaw of 90 degrees turns +z to +x, and pitch of -90 degrees turns it up to +y. The cases so
    // cover both signs and more than one axis.
    struct Case {
        glm::vec3 euler;
        glm::vec3 expected; // world direction of the body's +z
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{-90, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Scene scene;
        SceneObject& ball = scene.Ball("Ball", {0, 0, 0}, 0.25f, 2.0f);
        ball.GetTransform().SetEulerAngles(c.euler);
        Rigidbody& body = *ball.Get<Rigidbody>();
        body.useGravity = false;
        scene.Step(); // the body takes the new placement

        body.AddRelativeForce({0, 0, 10});
        scene.Step();
        // 10 N on 2 kg for one step; the force does not carry over to the next.
        glm::vec3 expected = c.expected * (10.0f / 2.0f * STEP);
        // The gain is 10 / 2 * 0.02 = 0.1 units/s along the turned axis.
        EXPECT_LT(glm::distance(body.Velocity(), expected), 1e-4f) << c.euler.x << "," << c.euler.y;
        // A force that stayed on the body would double the speed to 0.2 in this step.
        scene.Step();
        EXPECT_LT(glm::distance(body.Velocity(), expected), 1e-4f) << c.euler.x << "," << c.euler.y;
    }
}

TEST(RigidbodyTest, ChangingTheTransformOrPositionTeleportsTheBody) {
    Scene scene;
    SceneObject& ball = scene.Ball("Ball", {0, 0, 0});
    Rigidbody& body = *ball.Get<Rigidbody>();
    body.useGravity = false;
    body.SetVelocity({1, 0, 0});
    scene.Step();

    ball.GetTransform().SetPosition({5, 1, 0});
    // The step starts from the new place and still applies the velocity: 5 + 1 * 0.02 = 5.02. The
    // jump itself must not count as motion, so the speed stays 1.
    scene.Step();
    EXPECT_LT(glm::distance(body.Position(), glm::vec3(5 + STEP, 1, 0)), 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);

    body.SetPosition({-2, 0, 3});
    // Setting the position through the body updates the transform immediately, with no step in
    // between.
    EXPECT_EQ(ball.GetTransform().GetPosition(), glm::vec3(-2, 0, 3));
    scene.Step();
    EXPECT_LT(glm::distance(ball.GetTransform().GetPosition(), glm::vec3(-2 + STEP, 0, 3)), 1e-4f);
}

TEST(RigidbodyTest, KinematicBodyFollowsItsMovesAndCanBeMadeDynamic) {
    Scene scene;
    scene.Ground(0.0f);
    SceneObject& box = scene.world.Create("Crate");
    box.GetTransform().SetPosition({0, 2, 0});
    box.Add<engine::BoxCollider>(glm::vec3(0.5f));
    Rigidbody& body = box.Add<Rigidbody>();
    body.isKinematic = true;

    scene.RunFor(1.0f);
    EXPECT_FLOAT_EQ(box.GetTransform().GetPosition().y, 2.0f);

    // The target is only reached in the next step, and the body's velocity is the distance over
    // that step: 1 / 0.02 = 50 units/s.
    body.MovePosition({1, 2, 0});
    scene.Step();
    EXPECT_LT(glm::distance(box.GetTransform().GetPosition(), glm::vec3(1, 2, 0)), 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 1.0f / STEP, 0.01f);
    // A step without a new move brings the velocity back to zero. The box therefore turns dynamic
    // at rest, and the final check finds it still at x = 1.
    scene.Step();
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);

    // Flags flipped in place would leave the body filtered as kinematic and
    // let it sink through the ground.
    body.isKinematic = false;
    scene.RunFor(3.0f);
    // Half the edge of 0.5: the box has fallen from 2 and lies on the ground.
    EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(box.GetTransform().GetPosition().x, 1.0f, 0.02f);
}

TEST(RigidbodyTest, KinematicBodyPushesADynamicOne) {
    Scene scene;
    SceneObject& pusher = scene.world.Create("Pusher");
    pusher.Add<engine::BoxCollider>(glm::vec3(0.5f));
    pusher.Add<Rigidbody>().isKinematic = true;
    SceneObject& ball = scene.Ball("Ball", {1, 0, 0}, 0.2f);
    ball.Get<Rigidbody>()->useGravity = false;

    for (int i = 0; i < 50; ++i) {
        // Moved through the transform, not MovePosition, so the speed that pushes the ball has to
        // come from the change of place.
        pusher.GetTransform().SetPosition({i * 0.04f, 0, 0}); // 2 units/s
        scene.Step();
    }
    // The pusher ends at 49 * 0.04 = 1.96 with its front face at 2.21. A ball of radius 0.2 pushed
    // ahead of it is at about 2.41 or beyond; an untouched one would still be at 1.
    EXPECT_GT(ball.GetTransform().GetPosition().x, 2.2f);
}

TEST(RigidbodyTest, LayerMatrixDecidesWhetherSolidsCollide) {
    for (bool collide : {true, false}) {
        Scene scene;
        scene.Ground(0.0f).SetLayer(4);
        SceneObject& ball = scene.Ball("Ball", {0, 1, 0});
        ball.SetLayer(3);
        scene.physics.SetLayerCollision(3, 4, collide);
        // Asks with the layers swapped, since the matrix must give the same answer in both
        // directions.
        EXPECT_EQ(scene.physics.LayersCollide(4, 3), collide);

        scene.RunFor(2.0f);
        if (collide) {
            EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.25f, 0.02f);
        } else {
            // Two seconds of free fall cover nearly 20 units, so passing -5 leaves no doubt that
            // nothing stopped the ball.
            EXPECT_LT(ball.GetTransform().GetPosition().y, -5.0f);
        }
    }
}

TEST(RigidbodyTest, CollidersBelowTheBodyBecomeItsShape) {
    Scene scene;
    scene.Ground(0.0f);
    SceneObject& cart = scene.world.Create("Cart");
    cart.GetTransform().SetPosition({0, 2, 0});
    Rigidbody& body = cart.Add<Rigidbody>();
    body.freezeRotation = true; // its origin sits above the wheel
    SceneObject& wheel = scene.world.Create("Wheel", &cart.GetTransform());
    wheel.GetTransform().SetLocalPosition({0, -0.5f, 0});
    auto& sphere = wheel.Add<engine::SphereCollider>(0.25f);
    // The collider finds the body on its parent object as soon as it is added, before any step.
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);

    scene.RunFor(3.0f);
    // The cart's origin rests 0.5 above the wheel's contact with the ground.
    EXPECT_NEAR(cart.GetTransform().GetPosition().y, 0.75f, 0.03f);
    EXPECT_NEAR(wheel.GetTransform().GetPosition().y, 0.25f, 0.03f);

    // Without the body the wheel stays a static collider where it is.
    body.SetEnabled(false);
    // Disabling the body detaches the collider at once; it stays enabled itself and can still
    // carry the ball below.
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    // Dropped exactly above the wheel, so it can balance on the sphere. At rest the centres are
    // 0.25 + 0.25 = 0.5 apart.
    SceneObject& ball = scene.Ball("Ball", wheel.GetTransform().GetPosition() + glm::vec3(0, 1, 0), 0.25f);
    scene.RunFor(2.0f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, wheel.GetTransform().GetPosition().y + 0.5f, 0.03f);
}

TEST(RigidbodyTest, ScaleOfTheObjectAppliesToItsCollider) {
    Scene scene;
    scene.Ground(0.0f);
    SceneObject& ball = scene.Ball("Ball", {0, 2, 0}, 0.25f);
    // Set after the collider was added. The effective radius is 0.25 * 2 = 0.5, which is the
    // height where the ball comes to rest.
    ball.GetTransform().SetLocalScale(glm::vec3(2.0f));
    scene.RunFor(3.0f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f);

    // A shape changed at run time is rebuilt at the next step.
    ball.Get<engine::SphereCollider>()->radius = 0.5f;
    // The radius is now 0.5 * 2 = 1. The ball rested at 0.5, so it starts half a unit deep in the
    // ground and has to be pushed up to 1.
    scene.RunFor(2.0f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 1.0f, 0.02f);
}

TEST(RigidbodyTest, NonPositiveMassIsLoggedAndCountsAsOne) {
    // Created before the scene, so a message logged while the ball is being built is captured too.
    testing_support::LogCapture logs;
    Scene scene;
    SceneObject& ball = scene.Ball("Feather", {0, 0, 0}, 0.25f, 0.0f);
    Rigidbody& body = *ball.Get<Rigidbody>();
    body.useGravity = false;
    scene.Step();
    body.AddForce({3, 0, 0});
    scene.Step();
    // With a mass of 1 the force gives 3 * 0.02 = 0.06 units/s.
    EXPECT_NEAR(body.Velocity().x, 3.0f * STEP, 1e-5f);
    EXPECT_TRUE(logs.Contains("Feather"));
}

TEST(RigidbodyTest, ComponentsOutlivingThePhysicsWorldAreInert) {
    // Declared outside the block below, so the objects are still there when the physics world has
    // been destroyed, the reverse of the order in Scene.
    engine::World world;
    SceneObject* ball = nullptr;
    {
        engine::PhysicsWorld physics;
        ball = &world.Create("Ball");
        ball->Add<engine::SphereCollider>(0.25f);
        ball->Add<Rigidbody>().SetVelocity({1, 0, 0});
        EXPECT_EQ(physics.BodyCount(), 1);
        EXPECT_EQ(physics.ColliderCount(), 1);
    }
    // From here on the calls run without a simulation. Setting the position must still reach the
    // transform; the force, deactivation and destruction only have to complete without touching
    // the destroyed world.
    Rigidbody& body = *ball->Get<Rigidbody>();
    body.SetPosition({3, 0, 0});
    EXPECT_EQ(ball->GetTransform().GetPosition(), glm::vec3(3, 0, 0));
    body.AddForce({1, 0, 0});
    ball->SetActive(false);
    world.Destroy(*ball);
    world.FlushDestroyed();
}

} // namespace
