/*
 * Checks the tween shortcuts that drive a Transform: moves, scales, rotations and paths, in world
 * and in local space, and what happens to them when their object goes away. The fixture's child
 * hangs under a parent that is shifted and turned by 90 degrees, so a shortcut that mixed up the
 * two spaces would end in the wrong place. Tests start a tween, step it with Run at 60 updates a
 * second, and compare the transform with values worked out by hand.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using engine::Ease;
using engine::Transform;
using engine::Tween;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The small tolerance absorbs the rounding from converting between world and local space. The
// label tells which case or moment failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A child under a parent that is moved and turned, so world and local differ.
class TransformTweensTest : public ::testing::Test {
protected:
    // The child is created with the address of the parent member, so the parent reference has to
    // be bound first. The member order below guarantees that.
    TransformTweensTest()
        : parent(world.Create("parent").GetTransform()),
          child(world.Create("child", &parent).GetTransform()) {
        parent.SetPosition({10.0f, 0.0f, 0.0f});
        parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // local +x points along world -z
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tweens.Update(FRAME, FRAME);
        }
    }

    // Members are initialised in this order, so the world exists before the two references are
    // taken from it. Destruction runs the other way: the tweens go before the world whose
    // transforms they move.
    engine::World world;
    engine::Tweens tweens;
    Transform& parent;
    Transform& child;
};

TEST_F(TransformTweensTest, MoveAndScaleShortcutsReachTheirTargets) {
    // The two vectors are the local position and scale expected at the end. Both are checked in
    // each case, so a move that disturbs the scale, or the reverse, fails too.
    struct Case {
        const char* name;
        std::function<Tween(engine::Tweens&, Transform&)> start;
        glm::vec3 local;
        glm::vec3 scale;
    };
    const glm::vec3 one(2.0f); // the scale every case starts from
    const Case cases[] = {
        {"Move",
         [](auto& t, auto& c) {
             // Worked through the parent: the world offset is (12, 1, 3) - (10, 0, 0) = (2, 1, 3).
             // Local x is minus world z and local z is world x, which gives (-3, 1, 2).
             return t.Move(c, {12, 1, 3}, 0.5f);
         },
         {-3, 1, 2},
         one},
        {"MoveX", [](auto& t, auto& c) { return t.MoveX(c, 12, 0.5f); }, {0, 0, 2}, one},
        {"MoveY", [](auto& t, auto& c) { return t.MoveY(c, 4, 0.5f); }, {0, 4, 0}, one},
        {"MoveZ", [](auto& t, auto& c) { return t.MoveZ(c, -3, 0.5f); }, {3, 0, 0}, one},
        {"LocalMove",
         [](auto& t, auto& c) {
             return t.LocalMove(c, {1, 2, 3}, 0.5f);
         },
         {1, 2, 3},
         one},
        {"LocalMoveX", [](auto& t, auto& c) { return t.LocalMoveX(c, 1, 0.5f); }, {1, 0, 0}, one},
        {"LocalMoveY", [](auto& t, auto& c) { return t.LocalMoveY(c, 2, 0.5f); }, {0, 2, 0}, one},
        {"LocalMoveZ", [](auto& t, auto& c) { return t.LocalMoveZ(c, 3, 0.5f); }, {0, 0, 3}, one},
        {"Scale",
         [](auto& t, auto& c) { return t.Scale(c, glm::vec3(1, 2, 3), 0.5f); },
         {0, 0, 0},
         {1, 2, 3}},
        {"Scale uniform",
         [](auto& t, auto& c) { return t.Scale(c, 0.5f, 0.5f); },
         {0, 0, 0},
         glm::vec3(0.5f)},
        {"ScaleX", [](auto& t, auto& c) { return t.ScaleX(c, 7, 0.5f); }, {0, 0, 0}, {7, 2, 2}},
        {"ScaleY", [](auto& t, auto& c) { return t.ScaleY(c, 7, 0.5f); }, {0, 0, 0}, {2, 7, 2}},
        {"ScaleZ", [](auto& t, auto& c) { return t.ScaleZ(c, 7, 0.5f); }, {0, 0, 0}, {2, 2, 7}},
    };
    for (const Case& c : cases) {
        // Resetting both properties keeps one case's result out of the next one's start values.
        child.SetLocalPosition(glm::vec3(0.0f));
        child.SetLocalScale(one);
        Tween tween = c.start(tweens, child).SetEase(Ease::LINEAR);
        // 30 updates are the whole 0.5 s, so the tween has ended before the next case reuses the
        // child.
        Run(30);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        ExpectNear(child.GetLocalPosition(), c.local, c.name);
        ExpectNear(child.GetLocalScale(), c.scale, c.name);
    }
}

TEST_F(TransformTweensTest, WorldMovePassesThroughWorldSpace) {
    tweens.Move(child, {12, 2, 4}, 1.0f).SetEase(Ease::LINEAR);
    Run(30);
    // The child starts at its parent's position (10, 0, 0), so half way to (12, 2, 4) is (11, 1,
    // 2).
    ExpectNear(child.GetPosition(), {11, 1, 2}, "half way in world space");
}

TEST_F(TransformTweensTest, RotationShortcuts) {
    // A coin spin: local angles to (0, 360, 0), counting whole turns, looping forever.
    child.SetLocalEulerAngles(glm::vec3(0.0f));
    tweens.LocalRotate(child, glm::vec3(0.0f, 360.0f, 0.0f), 2.0f, engine::RotateMode::BEYOND_360)
        .SetEase(Ease::LINEAR)
        .SetLoops(-1);
    // Local rotation is read here, so the parent's own turn does not enter the expected
    // directions.
    auto localForward = [&] { return child.GetLocalRotation() * glm::vec3(0, 0, 1); };
    Run(60);
    ExpectNear(localForward(), {0, 0, -1}, "half a turn after 1 s");
    Run(30);
    ExpectNear(localForward(), {-1, 0, 0}, "three quarters after 1.5 s");
    // 180 updates in total are 3 s, or one and a half turns at 2 s each.
    Run(90);
    ExpectNear(localForward(), {0, 0, -1}, "half way through the second turn");
    // The spin has no end of its own and would go on writing the rotation that the next tweens
    // set.
    tweens.KillAll();

    // World rotation under a turned parent, the shortest way.
    const glm::quat target = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
    tweens.Rotate(child, target, 0.5f);
    Run(30);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(child.GetRotation(), target)), 1.0f, 1e-5f);

    // World Euler angles: facing world -x.
    tweens.Rotate(child, glm::vec3(0.0f, -90.0f, 0.0f), 0.5f);
    Run(30);
    ExpectNear(child.GetRotation() * glm::vec3(0, 0, 1), {-1, 0, 0}, "world yaw -90");
}

TEST_F(TransformTweensTest, PathStartsWhereTheObjectIsAndPassesEveryWaypoint) {
    Transform& runner = world.Create("runner").GetTransform();
    runner.SetPosition({0, 1, 0});
    const std::vector<glm::vec3> waypoints{{2, 3, 1}, {4, 1, 5}, {1, 0, 8}};
    tweens.MovePath(runner, waypoints, 2.0f, 10).SetEase(Ease::LINEAR).SetDelay(0.5f);
    Run(15);
    runner.SetPosition({-1, 1, 0}); // the start is read when the delay ends
    // A start value larger than any distance on this path, so the first frame replaces it.
    std::vector<float> nearest(waypoints.size(), 1e9f);
    glm::vec3 first(0.0f);
    for (int i = 0; i < 150; ++i) {
        Run(1);
        // Update 15 + 16 = 31 is the first one past the 0.5 s delay. The runner must be close to
        // (-1, 1, 0); the old start (0, 1, 0) is a full unit away and would fail the limit of 0.2.
        if (i == 15) {
            first = runner.GetPosition();
        }
        for (size_t w = 0; w < waypoints.size(); ++w) {
            nearest[w] = std::min(nearest[w], glm::length(runner.GetPosition() - waypoints[w]));
        }
    }
    EXPECT_LT(glm::length(first - glm::vec3(-1, 1, 0)), 0.2f);
    // One frame moves about 0.11 units here; a passed waypoint is within half of that.
    for (size_t w = 0; w < waypoints.size(); ++w) {
        EXPECT_LT(nearest[w], 0.07f) << "waypoint " << w;
    }
    // Delay and path take 150 updates and 165 have run, so the path is over and must end exactly
    // on its last waypoint.
    EXPECT_EQ(runner.GetPosition(), waypoints.back());

    tweens.LocalMovePath(child, {{0, 0, 1}, {0, 1, 2}}, 0.5f);
    Run(30);
    ExpectNear(child.GetLocalPosition(), {0, 1, 2}, "local path end");
}

TEST_F(TransformTweensTest, TweenDiesWithItsObjectWithoutCallbacks) {
    engine::SceneObject& box = world.Create("box");
    int callbacks = 0;
    Tween move = tweens.Move(box.GetTransform(), {5, 5, 5}, 1.0f)
                     .OnUpdate([&] { ++callbacks; })
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    Tween spin =
        tweens.LocalRotate(box.GetTransform(), glm::vec3(0, 360, 0), 1.0f, engine::RotateMode::BEYOND_360)
            .SetLoops(-1);
    Run(10);
    const int before = callbacks;
    world.Destroy(box);
    Run(1);
    EXPECT_TRUE(move.IsActive()) << "destroying is deferred to the end of the frame";
    // Until this call the object still exists, and the update just before it ran the tween and its
    // callback normally.
    world.FlushDestroyed();
    Run(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(spin.IsActive());
    // Ten updates came first and one more before the flush. The update that finds the object gone
    // runs neither OnUpdate nor OnKill.
    EXPECT_EQ(callbacks, before + 1) << "only the update of the frame before the flush";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TransformTweensTest, KillTargetKillsOnlyThatObjectsTweens) {
    tweens.Move(child, {1, 1, 1}, 1.0f);
    tweens.Scale(child, 3.0f, 1.0f);
    Tween other = tweens.Scale(parent, 3.0f, 1.0f);
    // The return value is the number of tweens killed. The parent's tween survives although the
    // child hangs under it.
    EXPECT_EQ(tweens.KillTarget(child.Object()), 2);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

} // namespace
