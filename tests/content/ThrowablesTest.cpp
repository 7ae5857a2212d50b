/*
 * Checks the throwable templates and their copies against a bare engine with the game content
 * registered, without booting a scene. Templates are looked up by frutty type and inspected for
 * what a throw needs: mesh, speed, hit effect, collider and face. Two further tests spawn copies
 * into the world and let time run, one to see the face take an expression, the other to see a
 * splash fly apart and vanish. Content has to be registered before a lookup, which the fixture's
 * constructor does.
 */
#include "content/GameContent.h"
#include "content/throwables/BurstEffect.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Throwable.h"
#include "game/data/GameResources.h"
#include "game/fx/FruttyFace.h"
#include "tests/support/FrameSteps.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::Frutty;
using game::FruttyFace;

class ThrowablesTest : public ::testing::Test {
protected:
    ThrowablesTest() { content::RegisterGameContent(eng); }

    void RunFor(float seconds) { testing_support::RunFor(eng, seconds); }

    // Declared before the engine, so it is constructed first and destroyed last.
    testing_support::LogCapture log;
    engine::Engine eng{{.dataDirectory = "", .seed = 1}};
};

TEST_F(ThrowablesTest, EveryCatalogueFruttyAndTheAppleIsAThrowableTemplate) {
    std::vector<Frutty> frutties = game::GameResources::DefaultThrowables();
    // The apple is not among the default throwables and is added by hand: 18 from the catalogue
    // and this one make 19.
    frutties.emplace_back(Frutty::Type::APPLE, Frutty::Category::CLASSIC, true);
    ASSERT_EQ(frutties.size(), 19u);
    for (const Frutty& frutty : frutties) {
        const std::string name = game::ToString(frutty.type);
        SCOPED_TRACE(name);
        engine::SceneObject* templ = game::GameResources::GetThrowableByType(frutty.type);
        ASSERT_NE(templ, nullptr);

        auto* renderer = templ->Get<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_GT(renderer->mesh->TriangleCount(), 50);

        auto* throwable = templ->Get<game::Throwable>();
        ASSERT_NE(throwable, nullptr);
        switch (frutty.category) {
        case Frutty::Category::GIANTS:
            // Mind the direction: giants carry a larger `speed` than the default, speedy frutties
            // a smaller one.
            EXPECT_GT(throwable->speed, game::Throwable::DEFAULT_SPEED);
            break;
        case Frutty::Category::SPEEDY:
            EXPECT_LT(throwable->speed, game::Throwable::DEFAULT_SPEED);
            break;
        default:
            EXPECT_FLOAT_EQ(throwable->speed, game::Throwable::DEFAULT_SPEED);
        }
        ASSERT_TRUE(throwable->hitEffect);
        EXPECT_NE(throwable->hitEffect->Get<content::BurstEffect>(), nullptr);

        // The thrower switches the sphere on once the frutty has left the hand.
        auto* sphere = templ->Get<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->isTrigger);
        EXPECT_FALSE(sphere->Enabled());
        EXPECT_GT(sphere->radius, 0.1f);

        auto* face = templ->Get<FruttyFace>();
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(face->faceAnimator);
        // The animator has to sit inside the template's own hierarchy, so that it belongs to the
        // frutty and not to something shared.
        EXPECT_TRUE(face->faceAnimator->Object().GetTransform().IsChildOf(templ->GetTransform()));
    }
    // A single logged line during the lookups fails the test. The message is built only on
    // failure, when front() has a line to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ThrowablesTest, EveryExpressionIsAStateOfTheFaceAndACopyShowsItsOwn) {
    engine::SceneObject* templ = game::GameResources::GetThrowableByType(Frutty::Type::MELON);
    engine::SceneObject& melon = eng.world.Spawn(*templ);
    // Gives the copy time to choose an expression; by then it must have left DEFAULT.
    RunFor(0.5f);
    FruttyFace& face = *melon.Get<FruttyFace>();
    engine::Animator& animator = *face.faceAnimator;
    EXPECT_NE(face.expression, FruttyFace::Expression::DEFAULT);
    EXPECT_EQ(animator.CurrentStateName(), FruttyFace::ToString(face.expression));

    // Walks the enum by number, so SAD has to stay its last value and the values must have no
    // gaps.
    for (int e = 0; e <= static_cast<int>(FruttyFace::Expression::SAD); ++e) {
        const std::string name = FruttyFace::ToString(static_cast<FruttyFace::Expression>(e));
        // Starts from a state other than the one under test, SAD for value 0 and DEFAULT for the
        // rest, so that the trigger has to cause a real change.
        animator.Play(e == 0 ? "SAD" : "DEFAULT");
        EXPECT_TRUE(animator.SetTrigger(name)) << name;
        EXPECT_EQ(animator.CurrentStateName(), name);
    }
}

TEST_F(ThrowablesTest, ASplashBurstsOutAndRemovesItself) {
    engine::SceneObject* templ = game::GameResources::GetThrowableByType(Frutty::Type::TOMATO);
    engine::SceneObject& splash =
        eng.world.Spawn(*templ->Get<game::Throwable>()->hitEffect, nullptr, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    engine::Ref<engine::SceneObject> handle = &splash;
    engine::Transform& drop = splash.GetTransform().Child(0);
    // Measured before time runs, as the starting point for the flight.
    const float restDistance = glm::length(drop.GetLocalPosition());
    RunFor(0.35f);
    ASSERT_TRUE(handle);
    EXPECT_GT(glm::length(drop.GetLocalPosition()), 2.0f * restDistance); // flying out
    RunFor(0.5f);
    // Alive at 0.35 seconds and gone by 0.85. `drop` must not be touched after this point, as it
    // went with the splash.
    EXPECT_FALSE(handle);
}

} // namespace
