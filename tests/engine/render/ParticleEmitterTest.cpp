/*
 * Runs a particle emitter without drawing and checks how many particles live, where they start and
 * what geometry they give. Timing tests activate the object and step engine frames, so emission
 * and ageing follow the engine's clock. The others leave the object inactive and call Emit and
 * Simulate directly, so nothing moves between birth and check. Lifetimes are fixed at 2 s, which
 * makes the expected counts plain sums.
 */
#include "engine/render/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "tests/support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::ParticleEmitter;

constexpr float FRAME = testing_support::FRAME;

// An engine stepping 60 frames a second with one emitter, made inactive so
// a test sets it up before it plays.
class ParticleEmitterTest : public ::testing::Test {
protected:
    // The seed must match the one set again in the repeatability test, or the two rounds there
    // would differ.
    ParticleEmitterTest() : engine({.dataDirectory = "", .seed = 7}) {
        object = &engine.world.Create("effect");
        object->SetActive(false);
        emitter = &object->Add<ParticleEmitter>();
        emitter->startLifetime = {2.0f, 2.0f};
    }
    void Run(float seconds) { testing_support::RunFor(engine, seconds); }

    engine::Engine engine;
    engine::SceneObject* object = nullptr;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, ABurstEmitsItsCountOnceAndTheParticlesDieAfterTheirLifetime) {
    emitter->bursts = {{0.0f, 30}, {0.5f, 5}};
    object->SetActive(true); // plays on enable
    // A single frame is enough for the burst at time 0; the one at 0.5 s comes during the run
    // below.
    engine.Frame(FRAME);
    EXPECT_EQ(emitter->ParticleCount(), 30);
    Run(1.0f);
    EXPECT_EQ(emitter->ParticleCount(), 35);
    EXPECT_FALSE(emitter->IsEmitting()) << "a one-shot cycle of 1 s is over";
    EXPECT_TRUE(emitter->IsAlive());
    Run(1.25f); // the first 30 reach their 2 s, the 5 born at 0.5 s not yet
    EXPECT_EQ(emitter->ParticleCount(), 5);
    Run(0.6f);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    EXPECT_FALSE(emitter->IsAlive());

    emitter->Play();
    engine.Frame(FRAME);
    EXPECT_EQ(emitter->ParticleCount(), 30) << "played again, it bursts again";
}

TEST_F(ParticleEmitterTest, ALoopingRateEmitsSteadilyWithoutGrowingItsStorage) {
    emitter->looping = true;
    emitter->rateOverTime = 50.0f;
    // One cycle of 1 s gives 50 from the rate and 10 from the burst. With a lifetime of 2 s the
    // count levels off at two cycles, 120.
    emitter->bursts = {{0.25f, 10}};
    object->SetActive(true);
    Run(1.0f);
    // Taken at about 60 particles and compared again after the count has doubled. An equal address
    // means the vector had its room from the start and did not reallocate.
    const ParticleEmitter::Particle* storage = emitter->Particles().data();
    EXPECT_NEAR(emitter->ParticleCount(), 60, 1);
    Run(1.0f);
    EXPECT_NEAR(emitter->ParticleCount(), 120, 1) << "the burst fires in every cycle";
    Run(3.0f); // particles now die as fast as they are born
    EXPECT_NEAR(emitter->ParticleCount(), 120, 12);
    EXPECT_EQ(emitter->Particles().data(), storage) << "emitting and dying reuse the storage";
}

TEST_F(ParticleEmitterTest, StopEndsTheEmissionAndTheLiveParticlesFinish) {
    emitter->looping = true;
    emitter->rateOverTime = 100.0f;
    object->SetActive(true);
    Run(0.5f);
    const int live = emitter->ParticleCount();
    EXPECT_NEAR(live, 50, 1);
    emitter->Stop();
    Run(1.0f);
    EXPECT_EQ(emitter->ParticleCount(), live) << "no new ones, none died yet";
    EXPECT_TRUE(emitter->IsAlive());
    // 2.6 s have passed by the end, and the youngest particles, born just before 0.5 s, are gone
    // after 2.5 s.
    Run(1.1f);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    EXPECT_FALSE(emitter->IsAlive());

    emitter->Play();
    Run(0.5f);
    emitter->Stop(true);
    EXPECT_EQ(emitter->ParticleCount(), 0) << "stopped and cleared";
}

TEST_F(ParticleEmitterTest, EmissionKeepsToTheLimitAndFreezesWithScaledTime) {
    emitter->maxParticles = 20;
    emitter->bursts = {{0.0f, 50}};
    object->SetActive(true);
    engine.Frame(FRAME);
    EXPECT_EQ(emitter->ParticleCount(), 20);

    const glm::vec3 before = emitter->Particles()[0].position;
    engine.time.SetTimeScale(0.0f);
    // Longer than the 2 s lifetime, so the particles would be gone if they still aged.
    Run(5.0f);
    EXPECT_EQ(emitter->ParticleCount(), 20);
    EXPECT_EQ(emitter->Particles()[0].position, before) << "paused: nothing moves or ages";
}

TEST_F(ParticleEmitterTest, ParticlesLeaveFromTheirShapeAndFall) {
    object->GetTransform().SetPosition({1, 2, 3});
    object->GetTransform().SetEulerAngles({-90, 0, 0}); // +z turned to world up
    const glm::vec3 up(0, 1, 0);
    const struct {
        const char* name;
        ParticleEmitter::Shape shape;
    } cases[] = {{"cone", ParticleEmitter::Shape::CONE},
                 {"sphere", ParticleEmitter::Shape::SPHERE},
                 {"box", ParticleEmitter::Shape::BOX}};
    emitter->coneAngle = 20.0f;
    emitter->radius = 0.5f;
    emitter->boxSize = {2, 1, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emitter->shape = c.shape;
        emitter->Emit(200);
        ASSERT_EQ(emitter->ParticleCount(), 200);
        for (const auto& p : emitter->Particles()) {
            // Back in the emitter's own space the limits can be checked along its axes, whatever
            // its position and rotation. The box limits are half of boxSize.
            const glm::vec3 local = object->GetTransform().InverseTransformPoint(p.position);
            // Needs a speed above 0, which is why startSpeed is set to 0 only after this loop.
            const glm::vec3 direction = glm::normalize(p.velocity);
            switch (c.shape) {
            case ParticleEmitter::Shape::CONE:
                EXPECT_LE(std::hypot(local.x, local.y), 0.5f + 1e-4f);
                EXPECT_NEAR(local.z, 0.0f, 1e-4f);
                // A larger cosine means a smaller angle: within 20 degrees of the axis the dot
                // product is at least 0.9397.
                EXPECT_GE(glm::dot(direction, up), std::cos(glm::radians(20.0f)) - 1e-4f);
                break;
            case ParticleEmitter::Shape::SPHERE:
                EXPECT_LE(glm::length(local), 0.5f + 1e-4f);
                break;
            case ParticleEmitter::Shape::BOX:
                EXPECT_LE(std::abs(local.x), 1.0f + 1e-4f);
                EXPECT_LE(std::abs(local.y), 0.5f + 1e-4f);
                EXPECT_LE(std::abs(local.z), 2.0f + 1e-4f);
                EXPECT_NEAR(glm::dot(direction, up), 1.0f, 1e-4f);
                break;
            }
        }
        // The next shape expects exactly 200 particles, so the old ones must go first.
        emitter->Clear();
    }

    emitter->gravity = {0, -10, 0};
    emitter->startSpeed = {0.0f, 0.0f};
    emitter->Emit(1);
    emitter->Simulate(0.5f);
    // Starting at rest, -10 for 0.5 s gives -5.
    EXPECT_NEAR(emitter->Particles()[0].velocity.y, -5.0f, 1e-4f);
}

TEST_F(ParticleEmitterTest, TheSameSeedThrowsTheSameParticles) {
    emitter->shape = ParticleEmitter::Shape::SPHERE;
    emitter->startSpeed = {1.0f, 4.0f};
    emitter->palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    emitter->Emit(10);
    // A copy, because the second round overwrites the emitter's own particles.
    const std::vector<ParticleEmitter::Particle> first = emitter->Particles();

    // Restarts the random sequence at the state the constructor gave it. This works only while
    // nothing draws a random number between construction and the first Emit.
    engine.random.Seed(7);
    emitter->Clear();
    emitter->Emit(10);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(emitter->Particles()[i].velocity, first[i].velocity);
        EXPECT_EQ(emitter->Particles()[i].color, first[i].color);
    }
}

TEST_F(ParticleEmitterTest, GeometryIsACameraFacingQuadOrAMeshPerParticle) {
    emitter->startSize = {0.5f, 0.5f};
    emitter->startSpeed = {0.0f, 0.0f};
    emitter->radius = 0.0f; // all at the emitter
    emitter->Emit(3);
    const glm::vec3 right(1, 0, 0), up(0, 1, 0);
    // Right and up are the camera's axes, and right x up is the viewing direction +z, so the quads
    // face the opposite way. Three particles make 3 * 4 vertices and 3 * 2 triangles.
    const engine::Mesh& quads = emitter->BuildGeometry(right, up);
    ASSERT_EQ(quads.vertices.size(), 12u);
    EXPECT_EQ(quads.TriangleCount(), 6);
    for (const auto& v : quads.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1)) << "towards a camera looking along +z";
        EXPECT_NEAR(std::abs(v.position.x), 0.25f, 1e-5f);
        EXPECT_NEAR(std::abs(v.position.y), 0.25f, 1e-5f);
    }

    emitter->renderMode = ParticleEmitter::RenderMode::MESH;
    emitter->mesh = engine::MeshFactory::Box(glm::vec3(1.0f));
    const engine::Mesh& boxes = emitter->BuildGeometry(right, up);
    EXPECT_EQ(boxes.vertices.size(), 3 * emitter->mesh->vertices.size());
    EXPECT_EQ(boxes.indices.size(), 3 * emitter->mesh->indices.size());
    // A unit box at size 0.5 has its corners sqrt(3) * 0.25 = 0.433 from its centre. That distance
    // holds under any rotation of the particle.
    EXPECT_LE(glm::length(boxes.BoundsMax()), std::sqrt(3.0f) * 0.25f + 1e-4f) << "scaled by the size";
}

} // namespace
