#include "tests/engine/physics/PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using physics_test::Scene;
using physics_test::STEP;

// At 30 units/s a frutty of radius 0.1 covers 0.6 per step: more than the
// depth of a body capsule of radius 0.15 and the frutty together (0.5), so
// without continuous collision some throws would pass straight through.
TEST(ContinuousCollisionTest, FastFruitStopsAtThinSolidsInsteadOfPassingThrough) {
    enum class Target { HEAD_SPHERE, BODY_CAPSULE, KINEMATIC_CAPSULE };
    for (Target target : {Target::HEAD_SPHERE, Target::BODY_CAPSULE, Target::KINEMATIC_CAPSULE}) {
        for (float speed : {15.0f, 30.0f}) {
            for (float phase : {0.0f, 0.3f, 0.6f, 0.9f}) {
                Scene scene;
                SceneObject& obstacle = scene.world.Create("Obstacle");
                float radius = 0.25f;
                if (target == Target::HEAD_SPHERE) {
                    obstacle.Add<engine::SphereCollider>(radius);
                } else {
                    radius = 0.15f;
                    obstacle.Add<engine::CapsuleCollider>(radius, 1.2f);
                    if (target == Target::KINEMATIC_CAPSULE) {
                        obstacle.Add<Rigidbody>().isKinematic = true;
                    }
                }
                SceneObject& fruit = scene.Ball("Fruit", {-3.0f - phase * speed * STEP, 0, 0}, 0.1f, 200.0f);
                Rigidbody& body = *fruit.Get<Rigidbody>();
                body.useGravity = false;
                body.SetVelocity({speed, 0, 0});

                scene.RunFor(0.5f);
                EXPECT_LT(fruit.GetTransform().GetPosition().x, -(radius + 0.1f) + 0.02f)
                    << static_cast<int>(target) << " speed " << speed << " phase " << phase;
            }
        }
    }
}

} // namespace
