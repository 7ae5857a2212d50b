/*
 * Exercises the small scene components by building an object, setting the component's fields,
 * stepping simulated frames and comparing the transform, active state or material. Several tests
 * switch the object off and on around the setup, because activation is the moment when those
 * animations take their fields and start. Durations are given in frames, 60 to the second. The
 * stencil test also touches a static material, which it clears before and after.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/ActivateByPlatform.h"
#include "game/fx/FireworkRotator.h"
#include "game/fx/GrowOnAxis.h"
#include "game/fx/RubyRotation.h"
#include "game/fx/StencylController.h"
#include "game/fx/UIMover.h"
#include "tests/game/data/GameDataFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

using SceneAnimatorsTest = testing::GameDataFixture;

// Degrees in (-180, 180].
float Yaw(const engine::SceneObject& object) {
    // Maps the upper half of a 0 to 360 reading to negative angles: 320 becomes -40, which the
    // sway test compares with.
    const float y = object.GetTransform().GetLocalEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

TEST_F(SceneAnimatorsTest, UIMoverSwingsTheFlaggedAxesAndRestoresOnDisable) {
    engine::SceneObject& canvas = eng.world.Create("Canvas");
    canvas.Add<engine::Canvas>();
    // The second pass flags no axis, so the same target must leave the widget where it is.
    for (const bool moveX : {true, false}) {
        engine::SceneObject& widget = eng.world.Create("Widget", &canvas.GetTransform());
        auto& rect = widget.Add<engine::RectTransform>();
        rect.anchoredPosition = {10, 20};
        auto& mover = widget.Add<UIMover>();
        mover.moveX = moveX;
        mover.moveTo = {300, 999}; // y is not flagged
        mover.time = 0.5f;
        // Switching off and on restarts the mover with the fields just set, as it was added to a
        // widget that was already active.
        widget.SetActive(false);
        widget.SetActive(true);
        // 30 frames are 0.5 s, one way of the swing; the next 30 bring it back.
        Step(30);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(moveX ? 300 : 10, 20));
        Step(30);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(10, 20)) << "and back";
        // Stops part of the way out, where the moving widget is away from its start, so the
        // restore has something to undo.
        Step(10);
        widget.SetActive(false);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(10, 20));
        Step(10);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(10, 20)) << "the swing stopped";
    }
}

TEST_F(SceneAnimatorsTest, GrowOnAxisGrowsBothFlaggedAxesFromOneAtOnce) {
    engine::SceneObject& pillar = eng.world.Create("Pillar");
    pillar.GetTransform().SetLocalScale({2, 3, 4});
    // Inactive while the component is added, so the axis flags are set before growth begins.
    pillar.SetActive(false);
    auto& grow = pillar.Add<GrowOnAxis>();
    grow.zAxis = true;
    grow.yAxis = true;
    pillar.SetActive(true);
    // Flagged axes drop to 1 on activation, before a frame runs, while x keeps its 2. The authored
    // 3 and 4 must be remembered by then, as they are the targets.
    EXPECT_EQ(pillar.GetTransform().GetLocalScale(), glm::vec3(2, 1, 1));
    Step(15);
    // Both axes are checked halfway, which would catch z waiting until y had finished.
    const glm::vec3 half = pillar.GetTransform().GetLocalScale();
    EXPECT_GT(half.y, 1.0f);
    EXPECT_GT(half.z, 1.0f);
    Step(15);
    EXPECT_EQ(pillar.GetTransform().GetLocalScale(), glm::vec3(2, 3, 4));
}

TEST_F(SceneAnimatorsTest, FireworkRotatorSwaysBetweenPlusAndMinusItsInterval) {
    engine::SceneObject& launcher = eng.world.Create("Launcher");
    launcher.SetActive(false);
    auto& rotator = launcher.Add<FireworkRotator>();
    rotator.rotationInterval = 40.0f;
    rotator.time = 0.5f;
    launcher.SetActive(true);
    // The sway starts at the positive end, not at 0, so one 0.5 s leg covers 80 degrees.
    EXPECT_NEAR(Yaw(launcher), 40.0f, 1e-3f);
    Step(30);
    EXPECT_NEAR(Yaw(launcher), -40.0f, 1e-3f);
    Step(30);
    EXPECT_NEAR(Yaw(launcher), 40.0f, 1e-3f);
}

TEST_F(SceneAnimatorsTest, RubyRotationTurnsByItsSpeedEveryPhysicsStep) {
    engine::SceneObject& gem = eng.world.Create("Gem");
    gem.Add<RubyRotation>().RotationSpeedAndSide = -3.0f;
    // The turn is made per physics step and not per frame: 25 steps x -3 degrees = -75 degrees,
    // where 30 frames would give -90.
    Step(30); // half a second: 25 steps of 0.02 s
    const glm::quat expected = glm::angleAxis(glm::radians(-75.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(gem.GetTransform().GetLocalRotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(SceneAnimatorsTest, ActivateByPlatformKeepsTheObjectOnlyOnItsPlatform) {
    const struct {
        bool android;
        engine::Platform platform;
        // With android false the sense is reversed: the object goes on ANDROID and stays on LINUX.
        // IOS does not count as Android.
        bool kept;
    } cases[] = {{true, engine::Platform::ANDROID, true},
                 {true, engine::Platform::LINUX, false},
                 {true, engine::Platform::IOS, false},
                 {false, engine::Platform::ANDROID, false},
                 {false, engine::Platform::LINUX, true}};
    for (const auto& c : cases) {
        eng.app.SetPlatform(c.platform);
        engine::SceneObject& object = eng.world.Create("PlatformOnly");
        object.Add<ActivateByPlatform>().android = c.android;
        Step();
        EXPECT_EQ(object.ActiveSelf(), c.kept) << c.android << " on " << static_cast<int>(c.platform);
    }
}

TEST_F(SceneAnimatorsTest, StencilControllerSharesOneMaterialUnderPopcornAndTogglesTheReference) {
    // The static outlives a single test, so it is emptied here to make the controller build its
    // material from this test's popcorn.
    StencylController::_stencilMaterial = nullptr;
    auto stencilled = engine::Material::Make({1, 0.9f, 0.5f, 1});
    // Starts at 0, so a later 1 must come from the controller, and a 0 here shows that it worked
    // on a copy.
    stencilled->SetInt(StencylController::STENCIL_REF, 0);
    stencilled->specular = 0.7f;
    auto plain = engine::Material::Make({0.2f, 0.2f, 0.2f, 1});

    engine::World& world = eng.world;
    engine::SceneObject& root = world.Create("Bucket");
    root.Add<StencylController>();
    // The two kernels hang under this object and end up sharing one material, while the paper
    // hangs directly under the root and gets a copy of its own.
    engine::SceneObject& popcorn = world.Create("Popcorn", &root.GetTransform());
    engine::MeshRenderer& kernelA =
        world.Create("Kernel", &popcorn.GetTransform()).Add<engine::MeshRenderer>(nullptr, stencilled);
    engine::MeshRenderer& kernelB =
        world.Create("Kernel", &popcorn.GetTransform()).Add<engine::MeshRenderer>(nullptr, stencilled);
    engine::MeshRenderer& bucket =
        world.Create("Paper", &root.GetTransform()).Add<engine::MeshRenderer>(nullptr, plain);
    Step();

    // Refers to the static pointer itself, so it turns null at the reset that ends the test.
    const auto& shared = StencylController::_stencilMaterial;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(kernelA.GetSharedMaterial(), shared);
    EXPECT_EQ(kernelB.GetSharedMaterial(), shared);
    EXPECT_EQ(shared->GetInt(StencylController::STENCIL_REF, -1), 1);
    EXPECT_FLOAT_EQ(shared->specular, 0.7f) << "copied from the popcorn's material";
    EXPECT_EQ(stencilled->GetInt(StencylController::STENCIL_REF, -1), 0)
        << "the designer's material is untouched";
    EXPECT_NE(bucket.GetSharedMaterial(), plain) << "its own copy";
    EXPECT_EQ(bucket.GetSharedMaterial()->GetInt(StencylController::STENCIL_REF, -1), 1);

    // One call takes the reference from 1 back to 0 on both the shared material and the bucket's
    // own copy.
    root.Get<StencylController>()->ToggleMaterial();
    EXPECT_EQ(shared->GetInt(StencylController::STENCIL_REF, -1), 0);
    EXPECT_EQ(bucket.GetSharedMaterial()->GetInt(StencylController::STENCIL_REF, -1), 0);
    // Keeps this test's material from being picked up by a later controller.
    StencylController::_stencilMaterial = nullptr;
}

} // namespace
} // namespace game
