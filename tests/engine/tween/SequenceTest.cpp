/*
 * Steps tween sequences at a fixed 1/60 s and checks on which frame values and callbacks land. The
 * fixture owns the facility, three floats to animate, and a log from event name to the frame
 * numbers it fired on. A test builds its whole timeline, advances it with Run, then compares the
 * floats and the log with times worked out by hand as seconds x 60. Building comes before the
 * first Update, and the death tests at the end check that breaking this order stops the program.
 */
#include "engine/core/Lifetime.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Three floats to tween and a log of (frame, event).
class SequenceTest : public ::testing::Test {
protected:
    // The getter and setter hold a reference, so the float has to outlive the tween. LINEAR is set
    // here so that expected values are plain fractions of the duration.
    Tween To(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::LINEAR);
    }
    std::function<void()> Mark(std::string event) {
        // The event name is copied because the callback runs long after Mark has returned. The
        // frame is read when the callback fires, not when it is made.
        return [this, event] { log[event].push_back(frame); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counting before the Update makes the first one frame 1, so an event due at 2.0 s is
            // logged as 120.
            ++frame;
            tweens.Update(FRAME, FRAME);
        }
    }

    engine::Tweens tweens;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int frame = 0;
    std::map<std::string, std::vector<int>> log;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(To(x, 1.0f, 0.5f))             // x: 0.0 .. 0.5
        .Join(To(y, 1.0f, 1.0f))              // y: 0.0 .. 1.0
        .Append(To(x, 2.0f, 0.5f))            // x: 1.0 .. 1.5, from where x is then
        .AppendInterval(0.5f)                 // nothing until 2.0
        .AppendCallback(Mark("end"))          // at 2.0
        .Insert(0.25f, To(z, 1.0f, 0.5f))     // z: 0.25 .. 0.75
        .InsertCallback(0.6f, Mark("mid"))    // at 0.6
        .InsertCallback(0.0f, Mark("first")); // at once
    seq.OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1) << "the parts belong to the sequence";

    // z starts exactly now, so it must still read 0. At 0.5 s it is (0.5 - 0.25) / 0.5 = half way.
    Run(15); // 0.25 s
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.25f, 1e-4f);
    EXPECT_NEAR(z, 0.0f, 1e-6f);
    Run(15); // 0.5 s
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(z, 0.5f, 1e-4f);
    Run(15); // 0.75 s
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(z, 1.0f);
    Run(30); // 1.25 s
    EXPECT_NEAR(x, 1.5f, 1e-4f);
    EXPECT_EQ(y, 1.0f);
    Run(15); // 1.5 s
    EXPECT_EQ(x, 2.0f);
    Run(40);
    EXPECT_EQ(log["first"], std::vector<int>{1});
    // 0.6 s x 60 = 36. The later 120 is the 2.0 s end, where the last callback and the completion
    // share one frame.
    EXPECT_EQ(log["mid"], std::vector<int>{36});
    EXPECT_EQ(log["end"], std::vector<int>{120});
    EXPECT_EQ(log["complete"], std::vector<int>{120});
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PartsKeepTheirOwnDelayAndLoopsInTheirSlot) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(To(x, 1.0f, 0.5f).SetDelay(0.25f).SetLoops(2, LoopType::YOYO).OnStepComplete(Mark("loop")))
        .AppendCallback(Mark("after"));
    // The slot holds the delay and both loops: 0.25 + 2 x 0.5 = 1.25 s. The loops therefore end on
    // frames 45 and 75, and the appended callback follows on 75.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Run(30); // 0.5 s: 0.25 into the first loop
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Run(60);
    EXPECT_EQ(log["loop"], (std::vector<int>{45, 75}));
    EXPECT_EQ(log["after"], std::vector<int>{75});
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValues) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(To(x, 1.0f, 0.5f)).Append(To(x, 2.0f, 0.5f)).InsertCallback(0.0f, Mark("pass"));
    seq.SetLoops(2, LoopType::RESTART).OnStepComplete(Mark("step")).OnComplete(Mark("complete"));
    Run(75); // 1.25 s: 0.25 into the second pass
    // Half of 0 -> 1 again: the second pass starts from the x recorded in the first pass, not from
    // the 2 it ended on.
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Run(60);
    EXPECT_EQ(x, 2.0f);
    // The second pass begins in the same update that ends the first, so its callback at time 0
    // lands on frame 60 and not 61.
    EXPECT_EQ(log["pass"], (std::vector<int>{1, 60}));
    EXPECT_EQ(log["step"], (std::vector<int>{60, 120}));
    EXPECT_EQ(log["complete"], std::vector<int>{120});
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsWithCallbacksOnForwardPassesOnly) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(To(x, 1.0f, 0.5f))
        .Append(To(x, 2.0f, 0.5f))
        .Join(To(y, 1.0f, 0.5f))
        .InsertCallback(0.25f, Mark("cb"));
    seq.SetLoops(3, LoopType::YOYO);
    Run(75); // 1.25 s: the backward pass is at 0.75
    // The position is 2.0 - 1.25 = 0.75 s, half way through the second x tween and through y.
    EXPECT_NEAR(x, 1.5f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    Run(45); // 2.0 s: back at the start
    EXPECT_NEAR(x, 0.0f, 1e-5f);
    EXPECT_NEAR(y, 0.0f, 1e-5f);
    Run(60);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 1.0f);
    // 0.25 s into passes one and three: frames 15 and 120 + 15. The backward pass crosses the same
    // point at 1.75 s, frame 105, and logs nothing.
    EXPECT_EQ(log["cb"], (std::vector<int>{15, 135}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsParts) {
    Tween part = To(x, 1.0f, 1.0f).OnComplete(Mark("part"));
    Sequence seq = tweens.CreateSequence();
    seq.Append(part).AppendCallback(Mark("cb"));
    Run(30);
    EXPECT_TRUE(part.IsActive());
    EXPECT_TRUE(part.IsPlaying());
    seq.Pause();
    EXPECT_FALSE(part.IsPlaying()) << "a part plays as its sequence does";
    seq.Kill();
    EXPECT_FALSE(part.IsActive());
    const float before = x;
    Run(60);
    EXPECT_EQ(x, before);
    // Indexing the log would insert an empty entry, so the map itself is tested: neither the
    // part's completion nor the later callback ran.
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimeline) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(To(x, 1.0f, 1.0f)).AppendCallback(Mark("cb")).Append(To(y, 3.0f, 1.0f));
    seq.OnComplete(Mark("complete"));
    Run(10);
    seq.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 3.0f);
    // Complete runs the remaining callbacks inside the call, without an Update, so they carry the
    // current frame 10.
    EXPECT_EQ(log["cb"], std::vector<int>{10});
    EXPECT_EQ(log["complete"], std::vector<int>{10});
}

TEST_F(SequenceTest, NestedSequenceAndDeadPart) {
    Sequence inner = tweens.CreateSequence();
    inner.Append(To(x, 1.0f, 0.5f)).AppendCallback(Mark("inner"));
    engine::LifeToken token;
    Sequence outer = tweens.CreateSequence();
    // Join starts y together with the nested sequence at 0.5 s, so both are half way at 0.75 s.
    outer.AppendInterval(0.5f).Append(inner).Join(To(y, 1.0f, 0.5f).SetLink(token.Watch()));
    outer.OnComplete(Mark("outer"));
    Run(45); // 0.75 s
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    token.End();
    Run(30);
    EXPECT_NEAR(y, 0.5f, 1e-4f) << "the part whose link died is gone";
    EXPECT_EQ(x, 1.0f) << "the rest of the sequence carries on";
    EXPECT_EQ(log["inner"], std::vector<int>{60});
    // A dead part does not shorten the timeline: the outer sequence still completes at 1.0 s,
    // frame 60.
    EXPECT_EQ(log["outer"], std::vector<int>{60});
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsIt) {
    Sequence seq = tweens.CreateSequence();
    // The callback sits at time 0 and kills the sequence that is running it. The x tween behind it
    // must not start, and the kill is reported once.
    seq.AppendCallback([&] { tweens.KillAll(); }).Append(To(x, 1.0f, 0.1f)).OnKill(Mark("killed"));
    Run(30);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log["killed"], std::vector<int>{1});
}

using SequenceDeathTest = SequenceTest;

// EXPECT_DEATH runs its statement in a child process, so the tweens made there do not reach this
// fixture. The second argument is a pattern searched for in the error output.
TEST_F(SequenceDeathTest, MisuseStopsWithAMessageNamingTheFix) {
    EXPECT_DEATH(
        {
            Tween started = To(x, 1.0f, 1.0f);
            tweens.Update(FRAME, FRAME);
            tweens.CreateSequence().Append(started);
        },
        "right after creating them");
    // An endless part has no length, so nothing could be placed after it.
    EXPECT_DEATH(tweens.CreateSequence().Append(To(x, 1.0f, 1.0f).SetLoops(-1)), "loops forever");
    EXPECT_DEATH(
        {
            Sequence seq = tweens.CreateSequence();
            seq.AppendInterval(1.0f);
            tweens.Update(FRAME, FRAME);
            seq.AppendInterval(1.0f);
        },
        "before its first Update");
}

} // namespace
