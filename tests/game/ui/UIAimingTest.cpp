#include "game/ui/UIAiming.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/combat/AimerMover.h"
#include "game/combat/Throwable.h"
#include "game/data/Var.h"
#include "game/fx/FruttyFace.h"
#include "tests/game/data/GameDataFixture.h"

#include <map>

namespace game {
namespace {

using AimType = UIAiming::AimType;
using engine::Ease;
using engine::SceneObject;

constexpr float SWING_END = 450.0f; // past the WORST border at 375

// A meter laid out as the scene has it (background, pointer, swinging marker
// with an inner holder), closed, and a tomato template with a face to copy.
class UIAimingTest : public testing::GameDataFixture {
protected:
    // The meter is switched off before the build ends, so the first opening is the one a test
    // makes. Only the tomato template is registered, which the missing-template test relies on.
    UIAimingTest() {
        eng.resources.RegisterTemplate("Prefabs/Throwables/TOMATO", [](SceneObject& root) {
            root.Add<Throwable>();
            SceneObject& face = root.GetWorld().Create("Face", &root.GetTransform());
            root.Add<FruttyFace>().faceAnimator = &face.Add<engine::Animator>();
        });

        engine::World& world = eng.world;
        world.BeginBuild();
        meter = &world.Create("UIAiming");
        aiming = &meter->Add<UIAiming>();
        background = &world.Create("Background", &meter->GetTransform());
        triangle = &world.Create("Triangle", &meter->GetTransform());
        marker = &world.Create("Marker", &meter->GetTransform());
        marker->GetTransform().SetLocalPosition({0, -40, 0});
        mover = &marker->Add<AimerMover>();
        mover->moveX = true;
        mover->moveTo = {SWING_END, 999, 999}; // only x is flagged
        inner = &world.Create("Inner", &marker->GetTransform());
        aiming->backgroundWrapper = background;
        aiming->triangle = triangle;
        aiming->fruttyWrapper = marker;
        aiming->fruttyWrapperInner = inner;
        aiming->aimerMover = mover;
        meter->SetActive(false);
        world.EndBuild();
    }

    void Open() { meter->SetActive(true); }
    void Close() { meter->SetActive(false); }
    // Adding 0.5 before the cast rounds to the nearest frame, at 60 frames a second: 0.05 s
    // becomes 3 frames. A bare cast could lose a frame when the product falls just under a whole
    // number.
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float MarkerX() const { return marker->GetTransform().GetLocalPosition().x; }
    // The preview's Throwable is disabled, so the count has to include components that are not
    // enabled.
    int FruttyCopies() const { return static_cast<int>(eng.world.FindAll<Throwable>(true).size()); }

    SceneObject* meter = nullptr;
    UIAiming* aiming = nullptr;
    SceneObject* background = nullptr;
    SceneObject* triangle = nullptr;
    SceneObject* marker = nullptr;
    AimerMover* mover = nullptr;
    SceneObject* inner = nullptr;
};

TEST_F(UIAimingTest, GradesBandsOfTheAimingIntervalWithStrictBorders) {
    ASSERT_EQ(Var::aimingInterval, 75);
    const struct {
        float x;
        AimType grade;
    } cases[] = {
        {0.0f, AimType::PERFECT},    {74.9f, AimType::PERFECT},    {-74.9f, AimType::PERFECT},
        {75.0f, AimType::VERY_GOOD}, {-75.0f, AimType::VERY_GOOD}, {149.9f, AimType::VERY_GOOD},
        {150.0f, AimType::GOOD},     {-224.0f, AimType::GOOD},     {225.0f, AimType::NORMAL},
        {299.9f, AimType::NORMAL},   {300.0f, AimType::BAD},       {-374.9f, AimType::BAD},
        {375.0f, AimType::WORST},    {-375.0f, AimType::WORST},    {5000.0f, AimType::WORST},
    };
    for (const auto& c : cases) {
        marker->GetTransform().SetLocalPosition({c.x, 123.0f, 0.0f}); // only x counts
        EXPECT_EQ(aiming->GetAimType(), c.grade) << "x = " << c.x;
    }
    aiming->fruttyWrapper = nullptr;
    EXPECT_EQ(aiming->GetAimType(), AimType::WORST);
}

TEST_F(UIAimingTest, FirstBattlesSwingLinearlyAndTheFourthInOutCubic) {
    for (int battles = 0; battles <= 3; ++battles) {
        SCOPED_TRACE(battles);
        // Easings can be drawn at random, so one matching result could be luck; twenty in a row
        // show that the choice is fixed for this battle count.
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_EQ(aiming->GetEase(), battles < 3 ? Ease::LINEAR : Ease::IN_OUT_CUBIC);
        }
        Var::AddBattleCount(1);
    }
}

// With nine listed easings the expected shares are 0.4 for LINEAR and 0.6 / 9, about 0.067, for
// each of the others. Over 3000 draws that is roughly 1200 and 200 hits, and the tolerances allow
// 120 and 75 either way, several standard deviations of chance.
TEST_F(UIAimingTest, LaterBattlesAreLinearAboutTwoInFiveTimesElseAnyPossibleEase) {
    Var::AddBattleCount(4);
    std::map<Ease, int> counts;
    constexpr int DRAWS = 3000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[aiming->GetEase()];
    }
    EXPECT_NEAR(counts[Ease::LINEAR] / static_cast<double>(DRAWS), 0.4, 0.04);
    const size_t kinds = aiming->possibleEases.size();
    ASSERT_EQ(kinds, 9u);
    // Ten distinct results from nine entries also mean that the list holds neither LINEAR nor a
    // duplicate.
    EXPECT_EQ(counts.size(), kinds + 1);
    for (Ease ease : aiming->possibleEases) {
        EXPECT_NEAR(counts[ease] / static_cast<double>(DRAWS), 0.6 / kinds, 0.025)
            << engine::Easing::Name(ease);
    }
}

TEST_F(UIAimingTest, SweepTimeFollowsTheDrawnEasing) {
    // Ten battles lie beyond the fixed easings of the first four, so the list is in use.
    Var::AddBattleCount(10);
    const struct {
        Ease ease;
        float seconds;
    } cases[] = {
        {Ease::IN_CUBIC, 2.0f}, {Ease::OUT_CUBIC, 2.0f}, {Ease::IN_OUT_EXPO, 3.0f}, {Ease::OUT_BOUNCE, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::Easing::Name(c.ease));
        aiming->possibleEases = {c.ease};
        // A linear draw sweeps in 2 s; reopen until the list's easing comes up.
        int attempts = 0;
        // Each opening draws again. Fifty linear draws in a row have a chance of 0.4 to the power
        // of 50, so the cap only keeps a broken draw from looping forever.
        do {
            Close();
            Open();
            if (mover->easing == Ease::LINEAR) {
                EXPECT_FLOAT_EQ(mover->time, 2.0f);
            }
        } while (mover->easing == Ease::LINEAR && ++attempts < 50);
        EXPECT_EQ(mover->easing, c.ease);
        EXPECT_FLOAT_EQ(mover->time, c.seconds);
    }
    Var::AddBattleCount(-7); // exactly 3 finished battles: in-out-cubic, the slow sweep
    Close();
    Open();
    EXPECT_EQ(mover->easing, Ease::IN_OUT_CUBIC);
    EXPECT_FLOAT_EQ(mover->time, 3.0f);
}

TEST_F(UIAimingTest, MarkerSwingsBackAndForthAndClosingPutsItBack) {
    Open();
    EXPECT_EQ(mover->easing, Ease::LINEAR);
    const struct {
        float at;
        float x;
    } path[] = {{0.5f, 112.5f}, {1.0f, 225.0f}, {2.0f, SWING_END},
                {3.0f, 225.0f}, {4.0f, 0.0f},   {5.0f, 225.0f}};
    float elapsed = 0.0f;
    for (const auto& point : path) {
        RunSeconds(point.at - elapsed);
        elapsed = point.at;
        EXPECT_NEAR(MarkerX(), point.x, 0.01f) << "at " << point.at << " s";
        // Only the flagged axis moves.
        EXPECT_EQ(marker->GetTransform().GetLocalPosition().y, -40.0f);
    }
    RunSeconds(1.0f); // at the far end: a tap now is a miss
    EXPECT_EQ(aiming->GetAimType(), AimType::WORST);

    Close();
    EXPECT_EQ(marker->GetTransform().GetLocalPosition(), glm::vec3(0, -40, 0));
    RunSeconds(0.5f);
    EXPECT_EQ(marker->GetTransform().GetLocalPosition(), glm::vec3(0, -40, 0)) << "the swing stopped";

    Open(); // starts again from the resting position
    // The stored default is still the resting place, not the far end where the marker stood before
    // closing, so the second swing repeats the first.
    EXPECT_EQ(aiming->defaultFruttyPosition, glm::vec3(0, -40, 0));
    RunSeconds(1.0f);
    EXPECT_NEAR(MarkerX(), 225.0f, 0.01f);
}

TEST_F(UIAimingTest, OpeningAnimatesThePartsInAndTheMarkerIsScaledInWhenTapsCount) {
    Open();
    EXPECT_EQ(background->GetTransform().GetLocalScale(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(triangle->ActiveSelf());
    EXPECT_EQ(marker->GetTransform().GetLocalScale(), glm::vec3(0.0f));

    RunSeconds(0.2f);
    EXPECT_TRUE(triangle->ActiveSelf());
    RunSeconds(0.1f);
    EXPECT_EQ(background->GetTransform().GetLocalScale(), glm::vec3(1.0f));
    RunSeconds(0.1f);
    EXPECT_EQ(triangle->GetTransform().GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(marker->GetTransform().GetLocalScale(), glm::vec3(0.0f)) << "the marker waits 0.5 s";

    // 0.4 s have passed since the opening, so this step ends at READY_DELAY itself.
    RunSeconds(UIAiming::READY_DELAY - 0.4f);
    EXPECT_GT(marker->GetTransform().GetLocalScale().x, 0.99f);
    RunSeconds(0.05f);
    EXPECT_EQ(marker->GetTransform().GetLocalScale(), glm::vec3(1.0f));
}

TEST_F(UIAimingTest, EachOpeningShowsOneFacelessPreviewCopyOnTheInterfaceLayer) {
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        Open();
        Step(31); // 0.52 s is the 32nd frame
        EXPECT_EQ(aiming->currentFrutty.Get(), nullptr) << "the previous copy goes at the opening";
        Step();
        SceneObject* copy = aiming->currentFrutty.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetTransform().Parent(), &inner->GetTransform());
        EXPECT_FALSE(copy->Get<Throwable>()->Enabled());
        EXPECT_FALSE(copy->Get<FruttyFace>()->Enabled());
        ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
        const SceneObject& face = copy->GetTransform().Child(0).Object();
        EXPECT_FALSE(face.ActiveSelf()) << "the preview shows no face";
        EXPECT_EQ(copy->Layer(), 5);
        EXPECT_EQ(face.Layer(), 5);
        EXPECT_EQ(FruttyCopies(), 1);

        // Leaving the copy in place gives the next opening an old one to remove, and the count of
        // one shows that copies do not pile up.
        Close();
        RunSeconds(0.5f);
        EXPECT_EQ(aiming->currentFrutty.Get(), copy) << "the copy stays while the meter is closed";
    }
}

// The meter closes at 0.3 s, before the copy is due at 0.52 s. One second after reopening, the due
// times of both openings have passed, so a leftover from the first would show up as a second copy.
TEST_F(UIAimingTest, QuickReopenStillLeavesOneCopy) {
    Open();
    RunSeconds(0.3f);
    Close();
    Open();
    RunSeconds(1.0f);
    EXPECT_EQ(FruttyCopies(), 1);
}

TEST_F(UIAimingTest, MissingFruttyTemplateOpensTheMeterWithoutACopy) {
    Var::SetSelectedThrowable(Frutty::Type::KIWI); // nothing registered under it
    Open();
    RunSeconds(1.0f);
    EXPECT_EQ(aiming->currentFrutty.Get(), nullptr);
    EXPECT_GT(MarkerX(), 0.0f) << "the swing runs all the same";
}

} // namespace
} // namespace game
