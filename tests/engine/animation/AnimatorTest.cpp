/*
 * Plays a four-state controller on a small bone hierarchy and reads the result back from the
 * bones' transforms. SetTrigger and Play choose the state, Advance moves time and writes the pose,
 * and the helpers of Character turn the pose into single numbers. The clips are made so that these
 * numbers tell the story: the arm angle shows which states are blended and how far, while the
 * hips' x and the spine's bend show the time within a clip. Most tests call Advance directly; the
 * clock test at the end goes through a whole Engine.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Interpolation;
using engine::SceneObject;
using engine::World;

constexpr Interpolation LINEAR = Interpolation::LINEAR;
constexpr float FRAME = 1.0f / 60.0f;

// Returned non-const so that keys can still be added before the clip goes into a state.
std::shared_ptr<AnimationClip> Clip(float duration, bool loop) {
    return std::make_shared<AnimationClip>(duration, loop);
}

// IDLE (1 s loop) slides the hips along x; THROWING (1 s, returns to IDLE)
// raises the arm to 80 degrees and bends the spine; RUN (0.5 s loop) holds the
// arm at -40; DODGE (0.5 s, answers only from RUN) holds it at 20 and stays.
std::shared_ptr<AnimatorController> MakeController() {
    // The hips' x runs from 0 to 1 in one second, so outside a fade HipsX reads as the fraction of
    // the loop played. Their y equals the rest height.
    auto idle = Clip(1.0f, true);
    idle->Bone("Hips").Position(0.0f, {0, 1, 0}, LINEAR).Position(1.0f, {1, 1, 0}, LINEAR);
    idle->Bone("Hips/Spine/Arm").Rotate(0.0f, {0, 0, 0});
    auto throwing = Clip(1.0f, false);
    // A single key holds the arm at 80 for the whole clip, so during a fade ArmZ depends on the
    // blend alone. The spine turns 90 degrees per second and so shows the clip time.
    throwing->Bone("Hips/Spine/Arm").Rotate(0.0f, {0, 0, 80});
    throwing->Bone("Hips/Spine").Rotate(0.0f, {0, 0, 0}, LINEAR).Rotate(1.0f, {90, 0, 0}, LINEAR);
    auto run = Clip(0.5f, true);
    run->Bone("Hips/Spine/Arm").Rotate(0.0f, {0, 0, -40});
    auto dodge = Clip(0.5f, false);
    dodge->Bone("Hips/Spine/Arm").Rotate(0.0f, {0, 0, 20});

    auto controller = std::make_shared<AnimatorController>();
    // The tests expect to begin in IDLE, the first state added; nothing else here names a start
    // state.
    controller->AddState({.name = "IDLE", .clip = idle});
    controller->AddState({.name = "THROWING", .clip = throwing});
    controller->AddState({.name = "RUN", .clip = run});
    controller->AddState({.name = "DODGE", .clip = dodge});
    // With no from, a trigger is answered whichever state is current. Only THROWING may restart
    // itself; the IDLE trigger in IDLE is refused.
    controller->AddTransition({.trigger = "THROWING", .to = "THROWING", .fade = 0.2f, .restart = true});
    controller->AddTransition({.trigger = "RUN", .to = "RUN", .fade = 0.2f});
    controller->AddTransition({.trigger = "IDLE", .to = "IDLE", .fade = 0.2f});
    controller->AddTransition({.trigger = "DODGE", .to = "DODGE", .from = "RUN", .fade = 0.1f});
    // Taken without a trigger when the throw's clip has run out. DODGE has no such transition and
    // therefore stays on its last pose.
    controller->AddExitTransition({.from = "THROWING", .to = "IDLE", .fade = 0.2f});
    return controller;
}

// Character > Hips > Spine > {Arm, Head}, with an Animator on the root.
struct Character {
    // Members are initialized in the order they are declared, and each bone needs its parent's
    // transform, so root, hips and spine must stay declared before what hangs below them.
    Character(World& world, std::shared_ptr<const AnimatorController> controller = MakeController())
        : root(world.Create("Character")), hips(world.Create("Hips", &root.GetTransform())),
          spine(world.Create("Spine", &hips.GetTransform())), arm(world.Create("Arm", &spine.GetTransform())),
          head(world.Create("Head", &spine.GetTransform())),
          animator(root.Add<Animator>(std::move(controller))) {
        // Must happen before the first Advance or update, because the animator takes the rest pose
        // when it binds. Tests later expect the hips back at (0, 1, 0).
        hips.GetTransform().SetLocalPosition({0, 1, 0});
    }

    // Signed degrees of a rotation about z.
    float ArmZ() const {
        // For a rotation about z alone, z and w are the sine and cosine of half the angle, so
        // atan2 keeps the sign: -40 stays -40.
        glm::quat q = arm.GetTransform().GetLocalRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
    float SpineX() const {
        glm::quat q = spine.GetTransform().GetLocalRotation();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    float HipsX() const { return hips.GetTransform().GetLocalPosition().x; }
    // Rounds to whole frames, so 0.9 s is 54 steps; truncating could lose one to float error.
    // Small steps test the accumulated time, where a single Advance tests one large jump.
    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / FRAME)); frames > 0; --frames) {
            animator.Advance(FRAME);
        }
    }

    SceneObject& root;
    SceneObject& hips;
    SceneObject& spine;
    SceneObject& arm;
    SceneObject& head;
    Animator& animator;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before character, which holds references to objects the world creates.
    World world;
    Character character{world};
    Animator& animator = character.animator;
};

TEST_F(AnimatorTest, TriggerEntersItsStateAndCrossFadesLinearly) {
    world.RunStarts();
    world.RunUpdates(); // no engine: binds and shows the first pose without moving time
    EXPECT_EQ(animator.CurrentStateName(), "IDLE");
    EXPECT_NEAR(character.ArmZ(), 0.0f, 1e-3f);

    EXPECT_TRUE(animator.SetTrigger("THROWING"));
    EXPECT_EQ(animator.CurrentStateName(), "THROWING") << "a trigger acts at once";
    EXPECT_TRUE(animator.IsInTransition());
    animator.Advance(0.1f);
    EXPECT_NEAR(character.ArmZ(), 40.0f, 0.01f) << "half the fade shows half of each pose";
    animator.Advance(0.1f);
    EXPECT_NEAR(character.ArmZ(), 80.0f, 0.01f);
    EXPECT_FALSE(animator.IsInTransition());
    // The throw's clock runs from the trigger and not from the end of the fade: 0.2 s of a 1 s
    // clip.
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, TriggersTheCurrentStateDoesNotAnswerAreDropped) {
    // A step of zero puts the animator into its first state and poses the bones without moving
    // time.
    animator.Advance(0.0f);
    // An unknown name, an empty one, the wrong letter case, and a real trigger that is answered
    // only from RUN.
    for (const char* trigger : {"BOGUS", "", "idle", "DODGE"}) {
        EXPECT_FALSE(animator.SetTrigger(trigger)) << trigger;
        EXPECT_EQ(animator.CurrentStateName(), "IDLE") << trigger;
        EXPECT_FALSE(animator.IsInTransition()) << trigger;
    }
    animator.Advance(0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(character.HipsX(), 0.25f, 1e-5f);

    EXPECT_TRUE(animator.SetTrigger("RUN"));
    // Half a second outlasts the 0.2 s fade and a full pass of RUN, so a remembered DODGE would
    // have had time to act.
    animator.Advance(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "RUN") << "the DODGE set in IDLE did not wait for RUN";
    EXPECT_TRUE(animator.SetTrigger("DODGE"));
    EXPECT_EQ(animator.CurrentStateName(), "DODGE");
}

TEST_F(AnimatorTest, TriggerIntoTheCurrentStateRestartsOnlyWhenTheTransitionSaysSo) {
    animator.Advance(0.3f);
    EXPECT_FALSE(animator.SetTrigger("IDLE"));
    // The refused trigger must leave the clock of the running state alone.
    EXPECT_NEAR(animator.NormalizedTime(), 0.3f, 1e-5f);

    animator.SetTrigger("THROWING");
    animator.Advance(0.5f);
    EXPECT_TRUE(animator.SetTrigger("THROWING"));
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    // Half a second after the restart the spine is at 45 degrees. Had the clock gone on from 0.5,
    // the throw would have ended by now.
    animator.Advance(0.5f);
    EXPECT_NEAR(character.SpineX(), 45.0f, 0.01f);
}

TEST_F(AnimatorTest, OneShotExitsToIdleAndCarriesTheSurplusTime) {
    animator.Advance(0.0f);
    animator.SetTrigger("THROWING");
    character.Run(0.9f);
    EXPECT_EQ(animator.CurrentStateName(), "THROWING");
    EXPECT_NEAR(animator.NormalizedTime(), 0.9f, 1e-4f);
    EXPECT_NEAR(character.SpineX(), 81.0f, 0.05f);

    // 0.9 + 0.35 = 1.25 s in all: the throw ends at 1 s and idle has had 0.25 s, which is longer
    // than its 0.2 s fade.
    character.Run(0.35f);
    EXPECT_EQ(animator.CurrentStateName(), "IDLE");
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-4f)
        << "idle started when the throw ended, not a frame later";
    EXPECT_NEAR(character.SpineX(), 0.0f, 1e-3f) << "idle does not animate the spine: it returns to rest";
    EXPECT_NEAR(character.ArmZ(), 0.0f, 1e-3f);

    // A single step past the end lands at the same place.
    Character other(world);
    // Triggered before any Advance, so this also shows that a trigger works on an animator that
    // has not been stepped yet.
    other.animator.SetTrigger("THROWING");
    other.animator.Advance(1.25f);
    EXPECT_EQ(other.animator.CurrentStateName(), "IDLE");
    EXPECT_NEAR(other.animator.NormalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, LoopingStateWrapsAndOneShotHoldsItsLastPose) {
    // One loop and a quarter: the pose uses the wrapped time, 0.25, while NormalizedTime goes on
    // to 1.25.
    animator.Advance(1.25f);
    EXPECT_EQ(animator.CurrentStateName(), "IDLE");
    EXPECT_NEAR(animator.NormalizedTime(), 1.25f, 1e-5f) << "a loop keeps counting";
    EXPECT_NEAR(character.HipsX(), 0.25f, 1e-5f);
    character.Run(2.0f);
    EXPECT_NEAR(character.HipsX(), 0.25f, 1e-3f);

    // DODGE is answered only from RUN, so the test has to go there first.
    animator.Play("RUN");
    animator.SetTrigger("DODGE");
    // Four times the clip's length. With no exit transition the time stops at exactly 1 and the
    // arm stays at the last key.
    animator.Advance(2.0f);
    EXPECT_EQ(animator.CurrentStateName(), "DODGE");
    EXPECT_EQ(animator.NormalizedTime(), 1.0f);
    EXPECT_NEAR(character.ArmZ(), 20.0f, 0.01f);
}

TEST_F(AnimatorTest, InterruptedFadeGoesOnFromThePoseOnScreen) {
    animator.Advance(0.0f);
    animator.SetTrigger("THROWING");
    animator.Advance(0.1f);
    ASSERT_NEAR(character.ArmZ(), 40.0f, 0.01f);

    // The new 0.2 s fade starts from the blended 40 degrees, so halfway to -40 it shows 0.
    // Starting from the full throw at 80 would show 20 there.
    animator.SetTrigger("RUN");
    animator.Advance(0.0f);
    EXPECT_NEAR(character.ArmZ(), 40.0f, 0.01f) << "no jump when a fade is cut short";
    animator.Advance(0.1f);
    EXPECT_NEAR(character.ArmZ(), 0.0f, 0.01f);
    animator.Advance(0.1f);
    EXPECT_NEAR(character.ArmZ(), -40.0f, 0.01f);
}

TEST_F(AnimatorTest, ChannelsNoClipAnimatesStayWithTheGameAndOthersReturnToRest) {
    // No clip has a track for the head, and the hips have only position keys, so this position and
    // the hips' rotation belong to the game.
    character.head.GetTransform().SetLocalPosition({0, 5, 0});
    character.hips.GetTransform().SetLocalEulerAngles({0, 30, 0});
    animator.Advance(0.5f);
    EXPECT_NEAR(character.HipsX(), 0.5f, 1e-5f);

    // RUN has no track for the hips, but IDLE does, so their position counts as animated and goes
    // back to rest.
    animator.Play("RUN");
    animator.Advance(0.1f);
    EXPECT_EQ(character.hips.GetTransform().GetLocalPosition(), glm::vec3(0, 1, 0)) << "rest, as bound";
    EXPECT_NEAR(character.hips.GetTransform().GetLocalEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(character.head.GetTransform().GetLocalPosition(), glm::vec3(0, 5, 0));

    // Binding again keeps the first rest pose, not the animated placement.
    animator.Play("IDLE");
    animator.Advance(0.5f);
    // At this point the hips are at x = 0.5. If Rebind took that as the new rest pose, the last
    // check would find 0.5 instead of 0.
    animator.Rebind();
    animator.Play("RUN");
    animator.Advance(0.1f);
    EXPECT_EQ(character.hips.GetTransform().GetLocalPosition(), glm::vec3(0, 1, 0));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndIgnoresUnknownOnes) {
    testing_support::LogCapture log;
    animator.Advance(0.3f);
    animator.Play("NOPE");
    EXPECT_EQ(animator.CurrentStateName(), "IDLE");
    EXPECT_TRUE(log.Contains("NOPE"));

    animator.Play("RUN");
    EXPECT_FALSE(animator.IsInTransition());
    // Play with no fade cuts straight over: a step of zero already shows the arm fully at -40. The
    // second argument used below asks for a fade.
    animator.Advance(0.0f);
    EXPECT_NEAR(character.ArmZ(), -40.0f, 0.01f);
    animator.Play("THROWING", 0.2f);
    EXPECT_TRUE(animator.IsInTransition());
}

TEST_F(AnimatorTest, StateEventsFireOncePerPassWhileTheirLifetimeLasts) {
    int releases = 0;
    int idleLoops = 0;
    auto owner = std::make_unique<engine::LifeToken>();
    // Given without a token, this event is not tied to an owner. The idle event is, through the
    // watch on owner.
    animator.AddStateEvent("THROWING", 0.5f, [&] { ++releases; });
    animator.AddStateEvent(
        "IDLE", 0.0f, [&] { ++idleLoops; }, owner->Watch());

    animator.Advance(0.0f);
    EXPECT_EQ(idleLoops, 1) << "an event at 0 fires on entering the state";
    // Two seconds pass the loop's start twice, at 1 s and at 2 s, which brings the count from 1 to
    // 3.
    character.Run(2.0f);
    EXPECT_EQ(idleLoops, 3) << "and once more per loop";

    animator.SetTrigger("THROWING");
    character.Run(0.75f);
    EXPECT_EQ(releases, 1);
    // The throw reaches its end and exits to IDLE, and entering that state fires its event at 0
    // again.
    character.Run(0.25f);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(idleLoops, 4) << "back in idle";

    owner.reset();
    character.Run(2.0f);
    EXPECT_EQ(idleLoops, 4) << "the owner is gone";
}

TEST_F(AnimatorTest, EventCallbackThatChangesStateWinsOverTheExit) {
    // The event sits at the very end of the clip, where the exit to IDLE is also due. The callback
    // must run first, and the exit must then be given up, or the state would be IDLE.
    animator.AddStateEvent("THROWING", 1.0f, [this] { animator.SetTrigger("RUN"); });
    animator.SetTrigger("THROWING");
    character.Run(1.1f);
    EXPECT_EQ(animator.CurrentStateName(), "RUN");
}

TEST_F(AnimatorTest, MissingBonesAreSkippedWithOneLogLine) {
    testing_support::LogCapture log;
    auto clip = Clip(1.0f, true);
    clip->Bone("Hips").Position(0.0f, {0, 0, 0}, LINEAR).Position(1.0f, {2, 0, 0}, LINEAR);
    clip->Bone("Hips/Tail").Rotate(0.0f, {0, 0, 0}).Rotate(1.0f, {0, 0, 30});
    clip->Bone("Wing").Rotate(0.0f, {0, 0, 30});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "IDLE", .clip = clip});
    // Replaces the controller before the first step, so the bones are looked up with this clip.
    animator.SetController(controller);

    character.Run(0.5f);
    // The bone that exists still plays: halfway from 0 to 2.
    EXPECT_NEAR(character.HipsX(), 1.0f, 1e-3f);
    // Both names share one line, and 30 frames must not repeat it. Any other log output during the
    // test would fail this count too.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Hips/Tail"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("Wing"), std::string::npos);
}

// The engine's clock drives the animator; each way of holding a character still.
TEST(AnimatorClockTest, FrozenTimeZeroSpeedOrDisabledHoldThePose) {
    enum class Hold { TIME_SCALE, SPEED, DISABLED };
    for (Hold hold : {Hold::TIME_SCALE, Hold::SPEED, Hold::DISABLED}) {
        // A new engine for each way of holding, so a frozen clock or a disabled animator cannot
        // carry over into the next round.
        engine::Engine engine({});
        Character character(engine.world);
        engine.Frame(0.25f);
        ASSERT_NEAR(character.animator.NormalizedTime(), 0.25f, 1e-5f);

        auto set = [&](bool held) {
            switch (hold) {
            case Hold::TIME_SCALE:
                engine.time.SetTimeScale(held ? 0.0f : 1.0f);
                break;
            case Hold::SPEED:
                character.animator.speed = held ? 0.0f : 1.0f;
                break;
            case Hold::DISABLED:
                character.animator.SetEnabled(!held);
                break;
            }
        };
        set(true);
        // Two frames, so that neither the frame right after the hold begins nor the following one
        // may move the clip.
        engine.Frame(0.25f);
        engine.Frame(0.25f);
        EXPECT_NEAR(character.animator.NormalizedTime(), 0.25f, 1e-5f) << static_cast<int>(hold);
        EXPECT_NEAR(character.HipsX(), 0.25f, 1e-5f) << static_cast<int>(hold);
        set(false);
        // Only this frame's 0.25 s is added. The half second spent on hold is not caught up.
        engine.Frame(0.25f);
        EXPECT_NEAR(character.HipsX(), 0.5f, 1e-5f) << static_cast<int>(hold);
    }
}

} // namespace
