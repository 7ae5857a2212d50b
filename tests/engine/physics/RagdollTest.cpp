/*
 * Exercises the two modes of a ragdoll on the eleven-bone character: alive, the bones drive the
 * bodies; dead, jointed bodies fall and drive the bones. Body positions are compared with centres
 * computed from the bones, while body and joint counts show what the simulation currently holds. A
 * typical test poses the bones over a few steps, switches the mode and runs on. That order
 * matters, since the steps before the switch give the bodies their starting velocity.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::SceneObject;
using physics_test::Humanoid;
using physics_test::Scene;
using physics_test::STEP;

// Where the body of bone i belongs when it follows the bone.
glm::vec3 ExpectedCentre(const Humanoid& h, int i) {
    // `center` is given in the bone's own space, so it is turned by the bone's world rotation
    // before being added. An upper arm's (0, -0.18, 0) becomes (0.18, 0, 0) after a quarter turn
    // about z. Scale is left out, so this holds for unscaled bones.
    const engine::Transform& t = h.bones[i]->GetTransform();
    return t.GetPosition() + t.GetRotation() * h.ragdoll->bones[i].center;
}

// Takes the largest distance over the bones, so a single body left behind is enough to fail a
// check.
float MaxFollowError(const Humanoid& h) {
    float worst = 0.0f;
    for (int i = 0; i < Humanoid::COUNT; ++i) {
        worst = std::max(worst, glm::distance(h.ragdoll->BodyPosition(i), ExpectedCentre(h, i)));
    }
    return worst;
}

TEST(RagdollTest, AliveBodiesFollowTheAnimatedBones) {
    Scene scene;
    scene.Ground(0.0f);
    Humanoid h(scene.world, "Fighter", {0, 0.05f, 0});
    // No step has run yet: the bodies must exist as soon as the character is built, and joints
    // only once it is dead.
    ASSERT_TRUE(h.ragdoll->IsActive());
    EXPECT_EQ(scene.physics.BodyCount(), Humanoid::COUNT);
    EXPECT_EQ(scene.physics.JointCount(), 0);

    // Animation: the fighter turns and steps aside, bends at the waist and
    // raises an arm.
    for (int i = 1; i <= 25; ++i) {
        // Each pose is computed from the fraction of the whole movement, not added to the last
        // pose, so no rounding builds up. One step moves the root 0.08 units and turns it 3.6
        // degrees.
        float t = i / 25.0f;
        h.root->GetTransform().SetPosition({2.0f * t, 0.05f, 0});
        h.root->GetTransform().SetEulerAngles({0, 90.0f * t, 0});
        h.bones[Humanoid::SPINE]->GetTransform().SetLocalEulerAngles({30.0f * t, 0, 0});
        h.bones[Humanoid::UPPER_ARM_R]->GetTransform().SetLocalEulerAngles({0, 0, 120.0f * t});
        // The bodies have to reach the new pose within this very step. Lagging one step behind
        // would show an error near 0.08, far over the limit of 1e-4.
        scene.Step();
        ASSERT_LT(MaxFollowError(h), 1e-4f) << "step " << i;
    }
    // They follow kinematically: the ground does not push them.
    EXPECT_NEAR(h.bones[Humanoid::HIPS]->GetTransform().GetPosition().y, 1.1f, 1e-5f);
}

TEST(RagdollTest, DeadFallsLimpAndComesToRestOnTheGround) {
    Scene scene;
    scene.Ground(0.0f);
    Humanoid h(scene.world, "Fighter", {0, 0.05f, 0});
    // Knocked backwards by a hit, as the fall animation starts.
    for (int i = 1; i <= 3; ++i) {
        // The character faces +z, so this is a backward motion of 2 units/s, or 0.04 per step.
        h.root->GetTransform().SetPosition({0, 0.05f, -2.0f * STEP * i});
        scene.Step();
    }

    h.ragdoll->SetDead();
    EXPECT_TRUE(h.ragdoll->IsDead());
    // The joints appear with the call itself, before any step: one for each bone that has a
    // parent, 11 - 1 = 10.
    EXPECT_EQ(scene.physics.JointCount(), Humanoid::COUNT - 1);
    scene.RunFor(5.0f);

    glm::vec3 before[Humanoid::COUNT];
    for (int i = 0; i < Humanoid::COUNT; ++i) {
        // Rest is judged by how far each body drifts over one more second, after five seconds to
        // settle.
        before[i] = h.ragdoll->BodyPosition(i);
    }
    scene.RunFor(1.0f);
    for (int i = 0; i < Humanoid::COUNT; ++i) {
        glm::vec3 p = h.ragdoll->BodyPosition(i);
        EXPECT_LT(glm::distance(p, before[i]), 0.02f) << "bone " << i << " still moving";
        EXPECT_GT(p.y, 0.0f) << "bone " << i << " below the ground";
        // The bones lie where their bodies are.
        EXPECT_LT(glm::distance(p, ExpectedCentre(h, i)), 1e-3f) << "bone " << i;
    }
    // Standing, the head body is at 0.05 + 1.50 + 0.10 = 1.65 and the hips at 1.10, so both limits
    // can only be met by lying down.
    EXPECT_LT(h.ragdoll->BodyPosition(Humanoid::HEAD).y, 0.5f);
    EXPECT_LT(h.ragdoll->BodyPosition(Humanoid::HIPS).y, 0.5f);
}

TEST(RagdollTest, DeadBodiesStartWithTheAnimationsVelocity) {
    Scene scene;
    // High up and without a ground, so no contact can disturb the motion along x.
    Humanoid h(scene.world, "Fighter", {0, 5.0f, 0});
    // Running along +x at 3 units/s.
    for (int i = 1; i <= 5; ++i) {
        h.root->GetTransform().SetPosition({3.0f * STEP * i, 5.0f, 0});
        scene.Step();
    }
    float x = h.ragdoll->BodyPosition(Humanoid::HIPS).x;
    h.ragdoll->SetDead();
    scene.RunFor(0.1f);
    // Three units/s over 0.1 s make 0.3 units; bodies starting from rest would stay near 0. The
    // tolerance leaves room for the joints pulling on the hips.
    EXPECT_NEAR(h.ragdoll->BodyPosition(Humanoid::HIPS).x - x, 0.3f, 0.05f);
}

TEST(RagdollTest, AliveAgainPutsTheBonesBackAndFollowsThem) {
    Scene scene;
    scene.Ground(0.0f);
    Humanoid h(scene.world, "Fighter", {0, 0.05f, 0});
    scene.Step();
    glm::vec3 locals[Humanoid::COUNT];
    for (int i = 0; i < Humanoid::COUNT; ++i) {
        locals[i] = h.bones[i]->GetTransform().GetLocalPosition();
    }
    h.ragdoll->SetDead();
    scene.RunFor(1.0f);
    // Makes sure the fall really displaced the bones; otherwise finding them in place after the
    // revival would prove nothing.
    ASSERT_GT(
        glm::distance(h.bones[Humanoid::HIPS]->GetTransform().GetLocalPosition(), locals[Humanoid::HIPS]),
        0.2f);

    h.ragdoll->SetAlive();
    EXPECT_EQ(scene.physics.JointCount(), 0);
    for (int i = 0; i < Humanoid::COUNT; ++i) {
        // Compared exactly and before any step: SetAlive itself must restore the local positions,
        // without rounding from a detour through world space.
        EXPECT_EQ(h.bones[i]->GetTransform().GetLocalPosition(), locals[i]) << "bone " << i;
    }
    scene.Step();
    EXPECT_LT(MaxFollowError(h), 1e-4f);
}

TEST(RagdollTest, DeactivatingTheObjectRemovesBodiesAndJoints) {
    Scene scene;
    scene.Ground(0.0f);
    Humanoid h(scene.world, "Fighter", {0, 0.05f, 0});
    // This object carries the ragdoll alone. Deactivating it leaves the bones active, so their
    // positions can still be checked.
    SceneObject& ragdollObject = h.ragdoll->Object();
    h.ragdoll->SetDead();
    scene.RunFor(0.5f);
    EXPECT_EQ(scene.physics.BodyCount(), Humanoid::COUNT);

    ragdollObject.SetActive(false);
    EXPECT_FALSE(h.ragdoll->IsActive());
    EXPECT_EQ(scene.physics.BodyCount(), 0);
    EXPECT_EQ(scene.physics.JointCount(), 0);
    glm::vec3 head = h.bones[Humanoid::HEAD]->GetTransform().GetPosition();
    scene.RunFor(0.5f);
    EXPECT_EQ(h.bones[Humanoid::HEAD]->GetTransform().GetPosition(), head); // left where it was

    // Activated while dead it carries on falling from there.
    ragdollObject.SetActive(true);
    // Reactivation brings back bodies and joints at once, without a step. Ten joints show that the
    // dead state survived the inactive time.
    EXPECT_EQ(scene.physics.BodyCount(), Humanoid::COUNT);
    EXPECT_EQ(scene.physics.JointCount(), Humanoid::COUNT - 1);
    scene.RunFor(3.0f);
    EXPECT_GT(h.ragdoll->BodyPosition(Humanoid::HEAD).y, 0.0f);

    // The whole character destroyed at once takes the ragdoll with it.
    scene.world.Destroy(*h.root);
    // Destruction is completed by the flush at the end of a step, so the counts are read only
    // afterwards. The single collider left also shows that both hit volumes are gone.
    scene.Step();
    EXPECT_EQ(scene.physics.BodyCount(), 0);
    EXPECT_EQ(scene.physics.ColliderCount(), 1); // the ground
}

// The hit volumes on the bones move with the animation and with the fall.
TEST(RagdollTest, HeadSphereOnTheBoneIsHitWhereverTheHeadIs) {
    for (bool dead : {false, true}) {
        Scene scene;
        scene.Ground(0.0f);
        Humanoid h(scene.world, "Fighter", {0, 0.05f, 0});
        std::vector<std::string> log;
        h.bones[Humanoid::HEAD]->Add<physics_test::TriggerLog>(log);
        if (dead) {
            h.ragdoll->SetDead();
            scene.RunFor(4.0f);
        } else {
            // Moves the fighter away from where it was built, so a sphere left at the old place
            // would be missed.
            h.root->GetTransform().SetPosition({1.0f, 0.05f, -2.0f});
            scene.Step();
        }
        // From the side at a standing fighter, from above at a fallen one.
        glm::vec3 direction = dead ? glm::vec3(0, -1, 0) : glm::vec3(1, 0, 0);
        glm::vec3 head = h.ragdoll->BodyPosition(Humanoid::HEAD);
        // Starts 3 units short of the head and covers 25 * 0.3 = 7.5 units in the run, which is
        // enough to reach it. One step is 0.5 units, twice the sum of the two radii of 0.15 and
        // 0.1.
        SceneObject& fruit = scene.Ball("Fruit", head - 3.0f * direction, 0.1f, 200.0f);
        fruit.Add<physics_test::TriggerLog>(log);
        engine::Rigidbody& body = *fruit.Get<engine::Rigidbody>();
        body.useGravity = false;
        body.SetVelocity(25.0f * direction);
        scene.RunFor(0.3f);
        // Searches for the one entry instead of comparing the whole log, because the fruit logs
        // its own enters too and may also cross the body volume.
        EXPECT_NE(std::find(log.begin(), log.end(), "FighterHead < Fruit"), log.end())
            << (dead ? "dead" : "alive");
    }
}

} // namespace
