/*
 * Flies two identical children of one parent through the same timeline, one by a path batch and
 * one by separate tweens, and compares them frame by frame until both are destroyed. The fixture
 * supplies the engine, the parent and the two ways to start a flight; the test supplies the
 * timings. Both flights start before the first frame and advance with the same engine step, so a
 * difference comes from the two implementations and not from the clock.
 */
#include "engine/tween/PathBatch.h"
#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

// The same timeline played twice: by a batch, and by the general tweens a
// batch stands for (a path tween, a turn, two scale tweens in one sequence,
// then a delayed destroy), each on an object under a moved, turned and
// scaled parent. Frame by frame both must stand in the same place, at the
// same size and turn, and go on the same frame.
class PathBatchTest : public ::testing::Test {
protected:
    struct Case {
        const char* name;
        float frame; // seconds per frame
        // Times are in seconds and turn is in degrees. shrinkAt counts from the start of the
        // timeline, delay included, while growTime is a length that begins once the delay is over.
        float delay, duration, growTime, shrinkAt, shrinkTime, linger, turn;
    };

    // The turn and the uneven scale make world and local space differ, so a flight that mixed them
    // up would land elsewhere.
    PathBatchTest() {
        parent.SetLocalPosition({1, 2, 3});
        parent.SetLocalEulerAngles({10, 20, 30});
        parent.SetLocalScale({2, 1, 0.5f});
    }

    engine::SceneObject& Child(const char* name) {
        engine::SceneObject& object = eng.world.Create(name, &parent);
        object.GetTransform().SetLocalPosition({0.5f, -1, 2});
        object.GetTransform().SetLocalScale(glm::vec3(0.25f));
        return object;
    }

    void FlyBatched(engine::SceneObject& object, const Case& c) {
        engine::SceneObject& helper = eng.world.Create("batch");
        // The helper is inactive, yet its batch must still fly for the comparison to hold.
        helper.SetActive(false);
        // The batch is told its starting point, whereas the path tween below gets just the two
        // later points and starts from where the object stands. The points are in world space,
        // hence the parent's inverse matrix passed along with them.
        const glm::vec3 waypoints[] = {object.GetTransform().GetPosition(), MIDDLE, FINISH};
        helper.Add<engine::PathBatch>().Add(
            object,
            {.waypoints = waypoints,
             .placedFromWorld = parent.WorldToLocal(),
             .life = object.GetLifetime(),
             .delay = c.delay,
             .duration = c.duration,
             .ease = engine::Ease::IN_CUBIC,
             .turns = true,
             .turn = c.turn,
             .scales =
                 {{{.at = c.delay, .length = c.growTime, .to = 1.5f, .ease = engine::Ease::IN_OUT_SINE},
                   {.at = c.shrinkAt, .length = c.shrinkTime, .to = 0.0f, .ease = engine::Ease::OUT_QUAD}}},
             .scaleCount = 2,
             .linger = c.linger});
    }

    void FlyTweened(engine::SceneObject& object, const Case& c) {
        engine::Tweens& tweens = eng.tweens;
        engine::Transform& t = object.GetTransform();
        engine::Ref<engine::SceneObject> handle(object);
        const float linger = c.linger;
        // Capturing the reference by value would copy the whole tween facility, so the callbacks
        // carry a pointer instead.
        engine::Tweens* facility = &tweens;
        tweens.CreateSequence()
            .Insert(c.delay, tweens.MovePath(t, {MIDDLE, FINISH}, c.duration).SetEase(engine::Ease::IN_CUBIC))
            .Insert(c.delay,
                    tweens.LocalRotate(t, {0, 0, c.turn}, c.duration, engine::RotateMode::LOCAL_AXIS_ADD)
                        .SetEase(engine::Ease::IN_CUBIC))
            .Insert(c.delay, tweens.Scale(t, 1.5f, c.growTime).SetEase(engine::Ease::IN_OUT_SINE))
            .Insert(c.shrinkAt, tweens.Scale(t, 0.0f, c.shrinkTime).SetEase(engine::Ease::OUT_QUAD))
            .OnComplete([handle, linger, facility] {
                facility->DelayedCall(linger, [handle] {
                    // The object may have gone during the wait; the handle then tests false and
                    // nothing is destroyed twice.
                    if (handle) {
                        handle->GetWorld().Destroy(*handle);
                    }
                });
            });
    }

    static inline const glm::vec3 MIDDLE{4, 6, -1};
    static inline const glm::vec3 FINISH{-3, 1, 2};

    // Must stay above parent, whose initialiser creates an object in this engine's world; members
    // are initialised in the order they are declared.
    engine::Engine eng{{}};
    engine::Transform& parent = eng.world.Create("parent").GetTransform();
};

TEST_F(PathBatchTest, FliesAsTheGeneralTweensWouldToTheSameLastFrame) {
    // Lengths on whole frames test the end rule where rounding decides the frame.
    const Case cases[] = {
        {"whole frames", 1.0f / 60.0f, 0.25f, 1.0f, 0.5f, 1.2f, 0.1f, 0.1f, 270.0f},
        {"odd lengths", 1.0f / 60.0f, 0.013f, 0.917f, 0.33f, 0.897f, 0.1f, 0.1f, -400.0f},
        {"long frames", 0.1f, 0.3f, 0.7f, 0.2f, 0.68f, 0.1f, 0.1f, 90.0f},
        {"no delay, no wait", 1.0f / 30.0f, 0.0f, 0.5f, 0.5f, 0.48f, 0.1f, 0.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<engine::SceneObject> batched(Child("batched"));
        engine::Ref<engine::SceneObject> tweened(Child("tweened"));
        FlyBatched(*batched, c);
        FlyTweened(*tweened, c);
        int frame = 0;
        for (; batched || tweened; ++frame) {
            // A guard against an endless loop: the longest case lasts 1.4 seconds at 60 frames per
            // second, about 84 frames.
            ASSERT_LT(frame, 200) << "a flight outstays its timeline";
            // Has to stop the test on a mismatch, since the lines below dereference both handles.
            ASSERT_EQ(bool(batched), bool(tweened)) << "gone on different frames, at frame " << frame;
            SCOPED_TRACE("frame " + std::to_string(frame));
            const engine::Transform& a = batched->GetTransform();
            const engine::Transform& b = tweened->GetTransform();
            EXPECT_NEAR(glm::distance(a.GetPosition(), b.GetPosition()), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::distance(a.GetLocalScale(), b.GetLocalScale()), 0.0f, 1e-5f);
            // A quaternion and its negative describe the same turn, so the sign of the dot product
            // is dropped; 1 means equal.
            EXPECT_NEAR(std::abs(glm::dot(a.GetLocalRotation(), b.GetLocalRotation())), 1.0f, 1e-5f);
            eng.Frame(c.frame);
        }
        // The wait starts when the later of flight and shrink ends. For whole frames that is
        // max(0.25 + 1.0, 1.2 + 0.1) = 1.3, so the object may not go before 1.4 seconds.
        const float last = c.delay + c.duration > c.shrinkAt + c.shrinkTime ? c.delay + c.duration
                                                                            : c.shrinkAt + c.shrinkTime;
        EXPECT_GE(frame * c.frame, last + c.linger - 1e-4f) << "gone before the timeline's end";
        EXPECT_TRUE(eng.world.FindAll<engine::PathBatch>(true).empty()) << "the helper outlives its flight";
    }
}

} // namespace
