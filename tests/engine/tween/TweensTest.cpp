/*
 * Checks single tweens and delayed calls: timing, easing, loops, pausing, killing, links to a
 * lifetime, handles, and the supported value types. Time moves only through Update, which takes a
 * scaled and an unscaled step, so each test decides exactly how much time passes and works out the
 * expected value from it. Creating a tween changes nothing until the next Update. The fixture
 * shares one float and a count of writes to it; tests that compare several settings build a local
 * facility per case to start clean.
 */
#include "engine/tween/Tweens.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::Tween;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A facility stepped on the fixed 1/60 s frame, and one float to tween.
class TweensTest : public ::testing::Test {
protected:
    // The two steps are separate so that a test can stop scaled time by passing 0 while unscaled
    // time runs on, or take one large step.
    void Run(int frames, float scaled = FRAME, float unscaled = FRAME) {
        for (int i = 0; i < frames; ++i) {
            tweens.Update(scaled, unscaled);
        }
    }
    // x to `end`, linear, counting writes.
    Tween TweenX(float end, float duration) {
        // The comma expression stores the value and counts the write in one statement. The count
        // shows that a tween has stopped writing, which x alone cannot show when the same value is
        // written again.
        return tweens.To([this] { return x; }, [this](float v) { x = v, ++writes; }, end, duration)
            .SetEase(Ease::LINEAR);
    }

    engine::Tweens tweens;
    float x = 0.0f;
    int writes = 0;
};

TEST_F(TweensTest, DelayedCallFiresOnTheFirstUpdateThatReachesItsTime) {
    // Updates are counted from 1. A time between two steps rounds up: 0.455 s x 60 = 27.3, so the
    // call fires on update 28. Zero seconds still waits for the first update.
    struct Case {
        float seconds;
        float step;
        int expectedUpdate;
    };
    // Float steps never sum exactly: 25 x 0.02f falls short of 0.5 by 1e-8 and must still count.
    const Case cases[] = {
        {0.5f, FRAME, 30}, {0.5f, 0.02f, 25},  {0.3f, FRAME, 18}, {0.455f, FRAME, 28},
        {1.2f, 0.02f, 60}, {3.5f, FRAME, 210}, {0.0f, FRAME, 1},  {0.1f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        engine::Tweens local;
        int firedAt = 0;
        int update = 0;
        local.DelayedCall(c.seconds, [&] { firedAt = update; });
        // The callback reads the loop counter by reference while Update runs. Five spare updates
        // let a late call show its real number, and a call that does not fire leaves 0.
        for (update = 1; update <= c.expectedUpdate + 5 && firedAt == 0; ++update) {
            local.Update(c.step, c.step);
        }
        EXPECT_EQ(firedAt, c.expectedUpdate) << c.seconds << " s at steps of " << c.step;
        EXPECT_EQ(local.ActiveCount(), 0);
    }
}

TEST_F(TweensTest, TweenEndsExactlyOnItsEndValueAndCallbacksRunInOrder) {
    std::vector<std::string> log;
    Tween tween = TweenX(0.7f, 0.5f)
                      .SetEase(Ease::OUT_BACK)
                      .OnStart([&] { log.push_back("start"); })
                      .OnStepComplete([&] { log.push_back("step"); })
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
    Run(29);
    EXPECT_TRUE(tween.IsActive());
    // After 29 of 30 updates the eased value is still above the end value, so the exact 0.7 below
    // comes from landing on the end and not from the curve drifting there.
    EXPECT_GT(x, 0.7f) << "out-back overshoots before settling";
    Run(1);
    EXPECT_EQ(x, 0.7f);
    EXPECT_FALSE(tween.IsActive());
    // A tween without extra loops still reports one step, and OnKill also runs after a normal
    // completion.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    const int written = writes;
    Run(10);
    EXPECT_EQ(writes, written) << "a finished tween writes nothing more";
}

TEST_F(TweensTest, ZeroDurationTweenCompletesOnItsFirstUpdate) {
    bool completed = false;
    TweenX(4.0f, 0.0f).OnComplete([&] { completed = true; });
    EXPECT_EQ(x, 0.0f) << "nothing happens before the first Update";
    Run(1);
    EXPECT_EQ(x, 4.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayIsOver) {
    TweenX(10.0f, 1.0f).SetDelay(0.5f);
    Run(15);
    x = 5.0f; // moved by someone else while the tween waits
    // 15 updates finish the delay and 30 are half of the duration. From 5 to 10 that gives 7.5; a
    // start value read at creation would give 5.
    Run(15 + 30);
    EXPECT_NEAR(x, 7.5f, 1e-3f);
    Run(30);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStart) {
    x = 2.0f;
    TweenX(3.0f, 0.5f).SetRelative().SetDelay(0.25f);
    Run(10);
    x = 4.0f;
    Run(60);
    // The offset is added to the x found when the delay ends: 4 + 3 = 7. Adding it to the x at
    // creation would give 5.
    EXPECT_EQ(x, 7.0f);
}

// A yoyo loop is one pass in one direction, so an even count ends on the start value and an odd
// count on the end value. An incremental loop starts where the previous one ended: at 1.25 s two
// loops have added 2 and the third adds 0.5.
TEST_F(TweensTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        int framesToSample;
        float sample;
        float final;
    };
    // x: 0 -> 1 over 0.5 s, linear.
    const Case cases[] = {
        {LoopType::RESTART, 3, 45, 0.5f, 1.0f},     // 0.75 s: half way through the second loop
        {LoopType::YOYO, 2, 36, 0.8f, 0.0f},        // 0.6 s: on the way back; ends where it began
        {LoopType::YOYO, 3, 66, 0.2f, 1.0f},        // 1.1 s: forward again
        {LoopType::INCREMENTAL, 3, 75, 2.5f, 3.0f}, // 1.25 s: third loop carries on from 2
    };
    for (const Case& c : cases) {
        engine::Tweens local;
        float value = 0.0f;
        int steps = 0;
        bool completed = false;
        local.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
            .SetEase(Ease::LINEAR)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { completed = true; });
        for (int i = 0; i < c.framesToSample; ++i) {
            local.Update(FRAME, FRAME);
        }
        EXPECT_NEAR(value, c.sample, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_FALSE(completed);
        for (int i = 0; i < 200; ++i) {
            local.Update(FRAME, FRAME);
        }
        EXPECT_EQ(value, c.final);
        // The extra 200 updates go far past the end, so this also shows that no step is reported
        // beyond the loop count.
        EXPECT_EQ(steps, c.loops);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweensTest, EndlessLoopsKeepGoingUntilKilled) {
    int steps = 0;
    bool completed = false;
    Tween tween =
        TweenX(1.0f, 0.5f).SetLoops(-1, LoopType::YOYO).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
    Run(600);
    EXPECT_TRUE(tween.IsActive());
    // 600 updates are 10 s, which holds 20 loops of 0.5 s.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(x, 0.0f) << "an even number of yoyo loops is back at the start";
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, LargeStepCrossesSeveralLoopsAtOnce) {
    int steps = 0;
    TweenX(1.0f, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; });
    // 0.35 s over loops of 0.1 s is three full loops and half of the fourth. Each crossed loop end
    // is reported, although only one Update ran.
    Run(1, 0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    // The step is longer than the 0.15 s that remain. The surplus is dropped, and the count stops
    // at five.
    Run(1, 1.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweensTest, ZeroTimeScaleFreezesScaledTweensButNotUnscaledOnes) {
    float unscaledValue = 0.0f;
    bool scaledCall = false;
    bool unscaledCall = false;
    TweenX(1.0f, 1.0f);
    tweens.To([&] { return unscaledValue; }, [&](float v) { unscaledValue = v; }, 1.0f, 1.0f)
        .SetEase(Ease::LINEAR)
        .SetUpdate(true);
    tweens.DelayedCall(0.5f, [&] { scaledCall = true; });
    // SetUpdate(true) puts a tween or call on the unscaled step, so it goes on while scaled time
    // stands still.
    tweens.DelayedCall(0.5f, [&] { unscaledCall = true; }).SetUpdate(true);
    Run(15);
    const int written = writes;
    // Scaled time stays at 0.25 s and unscaled time reaches 0.75 s, so of the two calls due at 0.5
    // s just the unscaled one fires.
    Run(30, 0.0f, FRAME);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_EQ(writes, written) << "a frozen tween does not even rewrite its value";
    EXPECT_NEAR(unscaledValue, 0.75f, 1e-4f);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(unscaledCall);
    // Scaled time goes on from 0.25 s and reaches 0.5 s here, so the frozen call was delayed and
    // not lost.
    Run(15);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweensTest, PauseAndPlayOneOrAll) {
    Tween a = TweenX(1.0f, 1.0f);
    float y = 0.0f;
    Tween b = tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    Run(15);
    a.Pause();
    EXPECT_FALSE(a.IsPlaying());
    // A paused tween is still active: it keeps its place and can be resumed.
    EXPECT_TRUE(a.IsActive());
    Run(15);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    a.Play();
    // No Update lies between Play and PauseAll, so x must not move from 0.25 in the next 30
    // updates.
    tweens.PauseAll();
    Run(30);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    tweens.ResumeAll();
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
    Run(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.75f, 1e-4f);
}

TEST_F(TweensTest, KillAllRunsNoCompletionUnlessAsked) {
    int completions = 0;
    int kills = 0;
    TweenX(1.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    tweens.DelayedCall(0.5f, [&] { ++completions; });
    tweens.CreateSequence().AppendInterval(1.0f).AppendCallback([&] { ++completions; });
    Run(10);
    // The sequence counts as one, whatever it contains.
    ASSERT_EQ(tweens.ActiveCount(), 3);
    const float before = x;
    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(kills, 1);
    Run(120);
    // The 120 updates pass every due time, so a call or sequence that had survived KillAll would
    // have counted here.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(x, before);

    TweenX(2.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.DelayedCall(0.5f, [&] { ++completions; });
    Run(10);
    // With true, what is left is completed first: x jumps to its end value, and the delayed call
    // fires ahead of its time.
    tweens.KillAll(true);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, KillCompleteAndCompleteJumpToTheEnd) {
    int completions = 0;
    Tween a = TweenX(3.0f, 1.0f).SetLoops(3, LoopType::YOYO).OnComplete([&] { ++completions; });
    Run(5);
    // The jump takes the remaining loops into account: up, back and up again leaves x on 3. With
    // two loops it would be back at 0.
    a.Complete();
    EXPECT_EQ(x, 3.0f) << "three yoyo loops end on the end value";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());

    Tween b = TweenX(5.0f, 1.0f).SetDelay(1.0f).OnComplete([&] { ++completions; });
    // No Update has run and the delay is still ahead, yet the end value is written and OnComplete
    // runs inside this call.
    b.Kill(true);
    EXPECT_EQ(x, 5.0f) << "a tween still in its delay completes from its start value";
    EXPECT_EQ(completions, 2);

    // Endless loops complete at the end of the current loop.
    Tween c = TweenX(7.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    Run(30);
    c.Complete();
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(completions, 3);
}

TEST_F(TweensTest, DeadLinkKillsSilentlyBeforeAnyCallback) {
    // Held by pointer so that the test can destroy the token in the middle; the block further down
    // ends a token through End instead.
    auto token = std::make_unique<engine::LifeToken>();
    int callbacks = 0;
    Tween tween = TweenX(1.0f, 1.0f)
                      .SetLink(token->Watch())
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    bool delayed = false;
    tweens.DelayedCall(0.0f, [&] { delayed = true; }).SetLink(token->Watch());
    Run(10);
    ASSERT_GT(callbacks, 0);
    const int before = callbacks;
    const int written = writes;
    token.reset();
    Run(1);
    EXPECT_FALSE(tween.IsActive());
    // The count is unchanged, so a dead link skips OnKill as well. That matters to callbacks that
    // refer to the object that has gone.
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(writes, written);
    EXPECT_TRUE(delayed) << "the delayed call fired on its first Update, while the link lived";

    // Dead before the first Update: not even the start value is read.
    engine::LifeToken gone;
    engine::Lifetime life = gone.Watch();
    gone.End();
    bool read = false;
    tweens
        .To(
            [&] {
                read = true;
                return 0.0f;
            },
            [](float) {}, 1.0f, 1.0f)
        .SetLink(life);
    Run(1);
    EXPECT_FALSE(read);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, CallbacksMayCreateAndKillTweensDuringUpdate) {
    // A callback's new tween starts on the next Update, even with no delay.
    int chained = 0;
    // If new tweens joined the running update, a callback that restarts itself with no delay could
    // keep that update from ending.
    tweens.DelayedCall(0.0f, [&] { tweens.DelayedCall(0.0f, [&] { ++chained; }); });
    Run(1);
    EXPECT_EQ(chained, 0);
    Run(1);
    EXPECT_EQ(chained, 1);

    // KillAll inside a callback stops the tweens later in the same Update;
    // what the callback creates after it survives.
    int later = 0;
    bool survivor = false;
    tweens.DelayedCall(0.1f, [&] {
        tweens.KillAll();
        tweens.DelayedCall(0.1f, [&] { survivor = true; });
    });
    // Due on the same update as the call above but created after it, so it is still waiting its
    // turn when KillAll runs.
    tweens.DelayedCall(0.1f, [&] { ++later; });
    Run(6);
    EXPECT_EQ(later, 0);
    // The survivor was created on update 6 and needs 0.1 s, so it fires on the last of these six.
    Run(6);
    EXPECT_TRUE(survivor);

    // A tween that kills itself from its own update stops at once.
    int updates = 0;
    bool completed = false;
    // Declared before it is assigned because the callback captures it by reference. By the time
    // the callback runs, the handle refers to the running tween.
    Tween self;
    self = TweenX(1.0f, 1.0f)
               .OnUpdate([&] {
                   if (++updates == 3) {
                       self.Kill();
                   }
               })
               .OnComplete([&] { completed = true; });
    Run(100);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(completed);

    // Completing another tween from a callback.
    float y = 0.0f;
    Tween other = tweens.To([&] { return y; }, [&](float v) { y = v; }, 9.0f, 10.0f);
    // The other tween has run 0.1 s of its 10 s, so y can reach 9 here just through Complete.
    tweens.DelayedCall(0.1f, [&] { other.Complete(); });
    Run(6);
    EXPECT_EQ(y, 9.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweensTest, StaleHandleNeverReachesTheTweenReusingItsSlot) {
    Tween old = tweens.DelayedCall(0.0f, [] {});
    // The first update fires the call and ends it, which leaves its handle stale.
    Run(2);
    EXPECT_FALSE(old.IsActive());
    bool fired = false;
    tweens.DelayedCall(0.5f, [&] { fired = true; });
    // These calls must have no effect. If Kill or Pause reached the newer call, it would not fire,
    // and if the callback were accepted, the test would fail inside it.
    old.Kill();
    old.Pause();
    old.OnComplete([] { FAIL() << "set through a stale handle"; });
    Run(30);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(); // an empty handle is harmless
}

TEST_F(TweensTest, HandleOfADestroyedFacilityReadsInactive) {
    Tween tween;
    {
        engine::Tweens local;
        // The handle outlives the facility it came from. It has to notice this itself, since both
        // IsActive and Kill are called on it afterwards.
        tween = local.DelayedCall(1.0f, [] {});
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();
}

TEST_F(TweensTest, DefaultEaseAppliesToTweensThatSetNone) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OUT_QUAD);
    tweens.To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 1.0f);
    // The default is taken when a tween is created. x keeps OUT_QUAD, 1 - (1 - 0.5)^2 = 0.75 at
    // half time, while y gets IN_CUBIC, 0.5^3 = 0.125.
    tweens.SetDefaultEase(Ease::IN_CUBIC);
    float y = 0.0f;
    tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    Run(30);
    EXPECT_NEAR(x, 0.75f, 1e-4f);
    EXPECT_NEAR(y, 0.125f, 1e-4f);
}

TEST_F(TweensTest, DesignerCurveEasesATween) {
    // An arc: up to 1 at the middle and back down to 0.
    const engine::Curve arc{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    // The curve's value scales the way from start to end: 0.5 at a quarter of the time gives x =
    // 1, the peak of 1 gives 2, and the final 0 brings x back to its start.
    TweenX(2.0f, 1.0f).SetEase(arc);
    Run(15);
    EXPECT_NEAR(x, 1.0f, 1e-3f); // s = 0.5 between the first two keys: half of the rise
    Run(15);
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    Run(30);
    EXPECT_EQ(x, 0.0f) << "the curve decides where the tween ends";
}

TEST_F(TweensTest, PlainValueAndVectorTweens) {
    // Starts outside the range of the tween, so the first check proves that the setter has run.
    // Value takes its start as an argument and needs no getter.
    float fog = -1.0f;
    tweens.Value(0.0f, 0.005f, 1.0f, [&](float v) { fog = v; }).SetEase(Ease::LINEAR);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    tweens.To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
              glm::vec4(0.0f, 0.5f, 1.0f, 1.0f), 0.5f);
    glm::vec2 anchored(10.0f, 20.0f);
    tweens.To([&] { return anchored; }, [&](glm::vec2 p) { anchored = p; }, glm::vec2(-10.0f, 0.0f), 0.5f)
        .SetEase(Ease::LINEAR);
    Run(1);
    EXPECT_NEAR(fog, 0.005f / 60.0f, 1e-7f) << "set on every update from the first";
    // 15 of 30 updates: half way from (10, 20) to (-10, 0) is (0, 10).
    Run(14);
    EXPECT_NEAR(anchored.x, 0.0f, 1e-3f);
    EXPECT_NEAR(anchored.y, 10.0f, 1e-3f);
    Run(45);
    EXPECT_EQ(fog, 0.005f);
    EXPECT_EQ(colour, glm::vec4(0.0f, 0.5f, 1.0f, 1.0f));
}

TEST_F(TweensTest, RotationModes) {
    // The constructor takes w first, so this is the identity rotation.
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    auto get = [&] { return q; };
    auto set = [&](const glm::quat& v) { q = v; };
    auto forward = [&] { return q * glm::vec3(0.0f, 0.0f, 1.0f); };

    // Beyond 360: 0 -> 360 on y turns all the way round; the shortest way would not move at all.
    tweens.Rotate(get, set, glm::vec3(0.0f, 360.0f, 0.0f), 1.0f, engine::RotateMode::BEYOND_360)
        .SetEase(Ease::LINEAR);
    Run(30);
    EXPECT_NEAR(forward().z, -1.0f, 1e-4f) << "half way is facing backwards";
    Run(15);
    EXPECT_NEAR(forward().x, -1.0f, 1e-4f) << "270 degrees of yaw";
    Run(15);
    EXPECT_NEAR(forward().z, 1.0f, 1e-4f);

    // Shortest: yaw 270 is reached by turning -90.
    q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    tweens.Rotate(get, set, glm::vec3(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::LINEAR);
    Run(30);
    // Half way along the short turn is -45 degrees: x is -sin 45 and z is cos 45. The long way
    // round would be at +135 degrees, with both signs swapped.
    EXPECT_NEAR(forward().x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward().z, std::sqrt(0.5f), 1e-4f);
    // Finishes the tween before q is set by hand, or it would overwrite the new start.
    Run(30);

    // Local axis add: pitch about the object's own x axis after a yaw of 90.
    q = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::quat start = q;
    tweens.Rotate(get, set, glm::vec3(90.0f, 0.0f, 0.0f), 1.0f, engine::RotateMode::LOCAL_AXIS_ADD);
    Run(60);
    // Multiplying on the right turns about the object's own axes. With the factors swapped, the
    // pitch would be about the world x axis.
    const glm::quat expected = start * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);

    // Quaternion target, relative: another quarter turn on top of the current rotation.
    tweens.To(get, set, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)), 0.5f).SetRelative();
    Run(30);
    EXPECT_NEAR(std::abs(glm::dot(q, expected * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)))),
                1.0f, 1e-5f);
}

TEST_F(TweensTest, FullTurnBeyond360LoopsForeverWithoutDrift) {
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    std::vector<float> yawAtLoopEnds;
    tweens
        .Rotate([&] { return q; }, [&](const glm::quat& v) { q = v; }, glm::vec3(0.0f, 360.0f, 0.0f), 2.0f,
                engine::RotateMode::BEYOND_360)
        .SetEase(Ease::LINEAR)
        .SetLoops(-1)
        .OnStepComplete([&] { yawAtLoopEnds.push_back((q * glm::vec3(0, 0, 1)).z); });
    float minZ = 1.0f;
    // Six seconds are three turns of 2 s, hence three recorded loop ends.
    for (int i = 0; i < 60 * 6; ++i) {
        tweens.Update(FRAME, FRAME);
        minZ = std::min(minZ, (q * glm::vec3(0, 0, 1)).z);
    }
    // A spin that stood still would pass the loop end checks too, because 0 and 360 degrees look
    // the same. The lowest z proves that it faced backwards on the way.
    EXPECT_NEAR(minZ, -1.0f, 1e-3f);
    ASSERT_EQ(yawAtLoopEnds.size(), 3u);
    for (float z : yawAtLoopEnds) {
        EXPECT_NEAR(z, 1.0f, 1e-5f);
    }
}

} // namespace
