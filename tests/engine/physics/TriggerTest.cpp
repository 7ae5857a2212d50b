/*
 * Checks when trigger enters are sent, to whom and in which order. Objects carry a logging
 * component that writes each enter as text into a shared log, and tests compare the complete log,
 * so a missing, doubled or misordered event fails alike. The first tests place slow or resting
 * objects to pin down the rules for pairs, layers and disabled parts. The last two send small
 * bodies past a sphere so fast that the crossing can fall between two steps, once by velocity and
 * once by setting positions.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using physics_test::Scene;
using physics_test::STEP;
using physics_test::TriggerLog;
using Log = std::vector<std::string>;

// A trigger box of edge 1 at the origin and kinematic balls (radius 0.25)
// moved by their transforms, each logging the enters its object receives.
struct GateScene : Scene {
    Log log;
    SceneObject& gate;

    // The base scene is complete before `gate` is bound, so its world can already create objects.
    // The gate has no Rigidbody; the runners supply the one a pair needs.
    GateScene() : gate(world.Create("Gate")) {
        gate.Add<BoxCollider>(glm::vec3(1.0f)).isTrigger = true;
        gate.Add<TriggerLog>(log);
    }
    // Kinematic, so neither gravity nor contacts shift a runner and its place is exactly what the
    // test sets. Its sphere is solid; the gate is the trigger of the pair.
    SceneObject& Runner(const std::string& name, float x) {
        SceneObject& o = world.Create(name);
        o.GetTransform().SetPosition({x, 0, 0});
        o.Add<SphereCollider>(0.25f);
        o.Add<Rigidbody>().isKinematic = true;
        o.Add<TriggerLog>(log);
        return o;
    }
    // Moves the object and steps once; returns the enters of that step.
    Log MoveTo(SceneObject& o, float x) {
        // Cleared before the step, so the returned copy holds the enters of this move alone.
        log.clear();
        o.GetTransform().SetPosition({x, 0, 0});
        Step();
        return log;
    }
};

TEST(TriggerTest, EnterGoesOnceToBothObjectsAndAgainAfterLeaving) {
    GateScene scene;
    SceneObject& runner = scene.Runner("Runner", -3.0f);
    const Log enter{"Gate < Runner", "Runner < Gate"};

    EXPECT_EQ(scene.MoveTo(runner, -2.0f), Log{});
    // The gate reaches 0.5 from its centre and the runner's radius is 0.25, so they touch while
    // |x| is below 0.75. Neither -3 nor -2 qualifies; 0 does.
    EXPECT_EQ(scene.MoveTo(runner, 0.0f), enter);
    EXPECT_EQ(scene.MoveTo(runner, 0.3f), Log{});
    EXPECT_EQ(scene.MoveTo(runner, -0.3f), Log{});
    scene.log.clear();
    // Fifty steps at rest inside the gate must not repeat the enter.
    scene.RunFor(1.0f);
    EXPECT_EQ(scene.log, Log{});

    // Out in one step from inside (the sweep starts in the gate) and back in.
    EXPECT_EQ(scene.MoveTo(runner, 3.0f), Log{});
    // 0.7 is under 0.75 again, and having been outside for one step is enough for a new enter.
    EXPECT_EQ(scene.MoveTo(runner, 0.7f), enter);
    EXPECT_EQ(scene.MoveTo(runner, 0.74f), Log{}); // still 0.01 deep
    EXPECT_EQ(scene.MoveTo(runner, 0.76f), Log{}); // 0.01 apart
    // A gap of only 0.01 for a single step already ended the contact, so coming back counts as
    // new. No margin holds on to the pair.
    EXPECT_EQ(scene.MoveTo(runner, 0.74f), enter);
}

TEST(TriggerTest, PairsNeedATriggerAndARigidbody) {
    enum class Body { NONE, DYNAMIC, KINEMATIC };
    // An enter needs at least one trigger and at least one Rigidbody in the pair, whichever side
    // has them. The first two rows lack a body, the last one lacks a trigger.
    struct Case {
        const char* name;
        bool aTrigger;
        Body aBody;
        bool bTrigger;
        Body bBody;
        bool enters;
    } cases[] = {
        {"static trigger and static solid", true, Body::NONE, false, Body::NONE, false},
        {"two static triggers", true, Body::NONE, true, Body::NONE, false},
        {"static trigger and dynamic solid", true, Body::NONE, false, Body::DYNAMIC, true},
        {"static trigger and kinematic trigger", true, Body::NONE, true, Body::KINEMATIC, true},
        {"kinematic trigger and static solid", true, Body::KINEMATIC, false, Body::NONE, true},
        {"dynamic trigger and dynamic trigger", true, Body::DYNAMIC, true, Body::DYNAMIC, true},
        {"two dynamic solids", false, Body::DYNAMIC, false, Body::DYNAMIC, false},
    };
    for (const Case& c : cases) {
        Scene scene;
        Log log;
        auto make = [&](const char* name, float x, bool trigger, Body body) {
            SceneObject& o = scene.world.Create(name);
            o.GetTransform().SetPosition({x, 0, 0});
            // Radius 0.5 on both with centres 0.5 apart: the spheres overlap from the start, so
            // one step is enough for the verdict.
            o.Add<SphereCollider>(0.5f).isTrigger = trigger;
            if (body != Body::NONE) {
                Rigidbody& rb = o.Add<Rigidbody>();
                rb.isKinematic = body == Body::KINEMATIC;
                // Without gravity, dynamic objects stay where they were placed for that step.
                rb.useGravity = false;
            }
            o.Add<TriggerLog>(log);
        };
        // A is made before B, which is why its entry is expected first.
        make("A", 0.0f, c.aTrigger, c.aBody);
        make("B", 0.5f, c.bTrigger, c.bBody);
        scene.Step();
        EXPECT_EQ(log, (c.enters ? Log{"A < B", "B < A"} : Log{})) << c.name;
    }
}

TEST(TriggerTest, CollidersOfOneBodyNeverTriggerEachOther) {
    Scene scene;
    Log log;
    SceneObject& fruit = scene.Ball("Fruit", {0, 0, 0}, 0.2f);
    fruit.Get<Rigidbody>()->useGravity = false;
    fruit.Add<TriggerLog>(log);
    SceneObject& aura = scene.world.Create("Aura", &fruit.GetTransform());
    // The aura has no Rigidbody of its own, so it belongs to the fruit's body. It surrounds the
    // fruit's solid sphere all the time, and that lasting overlap must stay silent.
    aura.Add<SphereCollider>(0.5f).isTrigger = true;
    aura.Add<TriggerLog>(log);
    scene.RunFor(0.2f);
    EXPECT_EQ(log, Log{});

    // The trigger rides on the body and meets others with it.
    SceneObject& post = scene.world.Create("Post");
    post.GetTransform().SetPosition({2, 0, 0});
    post.Add<BoxCollider>(glm::vec3(0.2f));
    post.Add<TriggerLog>(log);
    // The post's near face is at 1.9, so the aura of radius 0.5 touches it when the fruit is at x
    // = 1.4, after 0.7 s.
    fruit.Get<Rigidbody>()->SetVelocity({2, 0, 0});
    scene.RunFor(1.0f);
    // The enter goes to the object holding the trigger collider, not to the one holding the body.
    // The fruit's own sphere may meet the post as well, but two solids send nothing.
    EXPECT_EQ(log, (Log{"Aura < Post", "Post < Aura"}));
}

TEST(TriggerTest, DisabledColliderSendsNothingUntilEnabledAgain) {
    GateScene scene;
    SceneObject& runner = scene.Runner("Runner", -3.0f);
    auto& sphere = *runner.Get<SphereCollider>();
    const Log enter{"Gate < Runner", "Runner < Gate"};

    sphere.SetEnabled(false);
    EXPECT_EQ(scene.MoveTo(runner, 0.0f), Log{});
    scene.RunFor(0.5f);
    EXPECT_EQ(scene.log, Log{});

    sphere.SetEnabled(true);
    // The runner was inside the gate all along; being enabled there counts as entering, without
    // crossing the edge.
    EXPECT_EQ(scene.MoveTo(runner, 0.1f), enter);

    // An inactive object is out of the simulation as well.
    runner.SetActive(false);
    // Deactivation inside the gate also ends the contact, so the activation below leads to a fresh
    // enter.
    EXPECT_EQ(scene.MoveTo(runner, 0.0f), Log{});
    runner.SetActive(true);
    EXPECT_EQ(scene.MoveTo(runner, 0.1f), enter);
}

TEST(TriggerTest, LayerMatrixBlocksTriggersAndCanLetThemThrough) {
    GateScene scene;
    scene.gate.SetLayer(2);
    SceneObject& runner = scene.Runner("Runner", -3.0f);
    runner.SetLayer(5);
    // Set as (5, 2) here and as (2, 5) below: the order of the layers makes no difference.
    scene.physics.SetLayerCollision(5, 2, false);

    EXPECT_EQ(scene.MoveTo(runner, 0.0f), Log{});
    scene.RunFor(0.5f);
    EXPECT_EQ(scene.log, Log{});

    scene.physics.SetLayerCollision(2, 5, true);
    // The two already overlapped while blocked. Opening the layers is enough for the enter to
    // arrive with the next step.
    EXPECT_EQ(scene.MoveTo(runner, 0.1f), (Log{"Gate < Runner", "Runner < Gate"}));

    // A layer change of the object counts as well.
    scene.MoveTo(runner, -3.0f);
    // The runner has been moved out first, so going back in would send an enter if the new layer
    // were not blocked.
    scene.physics.SetLayerCollision(2, 7, false);
    runner.SetLayer(7);
    EXPECT_EQ(scene.MoveTo(runner, 0.0f), Log{});
}

TEST(TriggerTest, EventsComeInRegistrationOrderAndSkipWhatDiedSinceTheStep) {
    GateScene scene;
    // All four runners start inside the gate. They also overlap each other, but as solids they
    // form no trigger pairs.
    SceneObject& first = scene.Runner("First", 0.0f);
    SceneObject& second = scene.Runner("Second", 0.1f);
    SceneObject& third = scene.Runner("Third", -0.1f);
    SceneObject& fourth = scene.Runner("Fourth", 0.2f);
    (void)first;

    // Steps the physics alone instead of the whole scene, so the events stay queued and the
    // objects can change before delivery. Four pairs mean four events; each later goes to both of
    // its objects.
    scene.physics.Step(STEP);
    EXPECT_EQ(scene.physics.PendingEvents(), 4);
    // Only marked for destruction, as no flush has run, yet its event is dropped. The disabled
    // collider below loses its event in the same way.
    scene.world.Destroy(second);
    fourth.Get<SphereCollider>()->SetEnabled(false);
    scene.physics.DispatchEvents(scene.world);
    // First and Third keep the order in which they were created, and within each pair the older
    // gate hears first.
    EXPECT_EQ(scene.log, (Log{"Gate < First", "First < Gate", "Gate < Third", "Third < Gate"}));
    // The skipped events are gone too and will not turn up in a later dispatch.
    EXPECT_EQ(scene.physics.PendingEvents(), 0);
    (void)third;
}

// The fighters' head spheres are static triggers that the animation moves;
// a frutty is a small body flying at 15-30 units/s, so one step may carry it
// past a head without an overlap at either end.
TEST(TriggerTest, FastFruitAlwaysEntersAHeadSphere) {
    for (float speed : {15.0f, 22.5f, 30.0f}) {
        // At 0.34 the fruit only grazes the head: the overlap along its path is 2 * sqrt(0.35² -
        // 0.34²), about 0.17 long, while one step covers 0.3 to 0.6.
        for (float lateral : {0.0f, 0.2f, 0.34f}) { // the two radii add up to 0.35
            // Moves the start back by a fraction of one step, so the steps end at different places
            // around the head. At 30 units/s a phase of 0.5 is 0.3 units.
            for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
                Scene scene;
                Log log;
                SceneObject& head = scene.world.Create("Head");
                head.Add<SphereCollider>(0.25f).isTrigger = true;
                head.Add<TriggerLog>(log);
                SceneObject& fruit =
                    scene.Ball("Fruit", {-2.0f - phase * speed * STEP, lateral, 0}, 0.1f, 200.0f);
                fruit.Add<TriggerLog>(log);
                Rigidbody& body = *fruit.Get<Rigidbody>();
                body.useGravity = false;
                body.SetVelocity({speed, 0, 0});

                scene.RunFor(0.4f);
                // Exactly one enter per object, also when the fruit is slow and central enough to
                // overlap the head in two steps running.
                EXPECT_EQ(log, (Log{"Head < Fruit", "Fruit < Head"}))
                    << "speed " << speed << " lateral " << lateral << " phase " << phase;
                // The trigger must not slow the fruit. Even the slowest covers 15 * 0.4 = 6 units
                // from no further back than -2.225, which takes it past 3.
                EXPECT_GT(fruit.GetTransform().GetPosition().x, 3.0f);
            }
        }
    }
}

// The throw tweens the frutty's position through its body every frame (60
// per second), so the body jumps between steps (50 per second) instead of
// flying; a kinematic body moved by its transform jumps the same way.
TEST(TriggerTest, BodyMovedByPositionEveryFrameStillEntersTriggers) {
    constexpr float FRAME = 1.0f / 60.0f;
    // 18 / 60 = 0.3 units per frame. There are fewer steps than frames, so now and then a step
    // sees two frames' moves at once, 0.6 units.
    constexpr float SPEED = 18.0f;
    for (bool kinematic : {false, true}) {
        // At 0.3 off centre the overlap along the path is about 0.36 long, less than such a double
        // move.
        for (float lateral : {0.0f, 0.3f}) {
            for (float phase : {0.0f, 0.4f, 0.8f}) {
                Scene scene;
                Log log;
                SceneObject& head = scene.world.Create("Head");
                head.Add<SphereCollider>(0.25f).isTrigger = true;
                head.Add<TriggerLog>(log);
                glm::vec3 position{-3.0f - phase * SPEED * FRAME, lateral, 0};
                SceneObject& fruit = scene.Ball("Fruit", position, 0.1f, 200.0f);
                fruit.Add<TriggerLog>(log);
                Rigidbody& body = *fruit.Get<Rigidbody>();
                body.useGravity = false;
                body.isKinematic = kinematic;

                engine::Time time;
                for (int frame = 0; frame < 60; ++frame) {
                    time.Advance(FRAME);
                    // Yields the steps due after this frame, which may be none; that is why this
                    // loop does not use the scene's own fixed run.
                    for (int steps = time.TakeFixedSteps(); steps > 0; --steps) {
                        scene.world.RunPhysicsStepHooks();
                        scene.physics.Step(STEP);
                        scene.physics.DispatchEvents(scene.world);
                    }
                    // The path is kept in a local variable, not read back from the body, so
                    // nothing the simulation does can bend it. Moving after the steps means the
                    // next step is the first to see the new place.
                    position.x += SPEED * FRAME;
                    // Covers both ways of moving a body. The dynamic one is never given a
                    // velocity, so the crossing can only be found from its change of position.
                    if (kinematic) {
                        fruit.GetTransform().SetPosition(position);
                    } else {
                        body.SetPosition(position);
                    }
                }
                // The fruit travels 60 * 0.3 = 18 units and ends far beyond the head, so exactly
                // one crossing is expected.
                EXPECT_EQ(log, (Log{"Head < Fruit", "Fruit < Head"}))
                    << (kinematic ? "kinematic" : "dynamic") << " lateral " << lateral << " phase " << phase;
            }
        }
    }
}

} // namespace
