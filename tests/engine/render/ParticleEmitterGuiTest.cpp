/*
 * Draws one particle at a time in a small window and reads the centre pixel to see whether it
 * showed up, and in which colour. The fixture builds a camera and an emitter that does not start
 * by itself, so a test decides with Emit, Simulate and Clear what is alive. Centre renders a new
 * frame on each call, so two calls can show the scene before and after a change.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/WindowedRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Material;
using engine::ParticleEmitter;

constexpr int WIDTH = 64;
constexpr int HEIGHT = 64;

using testing_support::Rgb;

// A blue background seen by a camera at z = -5 looking along +z at an
// emitter in the origin whose particles stand still where they are born.
class ParticleEmitterGuiTest : public ::testing::Test {
protected:
    // One window serves the whole suite, while the engine and its world are built anew for each
    // test.
    static void SetUpTestSuite() { display = new testing_support::WindowedRenderer(WIDTH, HEIGHT); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    ParticleEmitterGuiTest() : engine({}) {
        engine::SceneObject& camera = engine.world.Create("camera");
        camera.GetTransform().SetPosition({0, 0, -5});
        camera.Add<engine::Camera>().backgroundColor = {0, 0, 1, 1};
        engine::SceneObject& object = engine.world.Create("effect");
        emitter = &object.Add<ParticleEmitter>();
        // With no automatic start, the particles on screen are exactly those a test emits.
        emitter->playOnEnable = false;
        emitter->radius = 0.0f;
        emitter->startSpeed = {0.0f, 0.0f};
        emitter->startSize = {2.0f, 2.0f};
        emitter->material = Material::Make({1, 0, 0, 1}, Material::Shading::UNLIT);
    }

    void SetUp() override {
        renderer = display->Renderer();
        ASSERT_TRUE(renderer) << "needs a display (run under xvfb-run -a): " << display->Error();
    }

    Rgb Centre() {
        renderer->Render(engine.world, settings, WIDTH, HEIGHT);
        return display->Centre();
    }

    static inline testing_support::WindowedRenderer* display = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::Engine engine;
    engine::RenderSettings settings;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterGuiTest, BillboardsDrawInTheMaterialColourUntilCleared) {
    EXPECT_EQ(Centre().b, 255);
    emitter->Emit(1);
    const Rgb lit = Centre();
    EXPECT_EQ(lit.r, 255);
    EXPECT_EQ(lit.b, 0);
    // The world holds nothing else to draw, so the single call is the emitter's.
    EXPECT_EQ(renderer->LastStats().drawCalls, 1);

    emitter->Clear();
    EXPECT_EQ(Centre().b, 255);
}

// A unit square in the xy plane whose front (counter-clockwise side) faces `normalZ` along z.
std::shared_ptr<engine::Mesh> Square(float normalZ) {
    auto mesh = std::make_shared<engine::Mesh>();
    const glm::vec3 n(0, 0, normalZ);
    mesh->vertices = {
        {{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n}, {{-0.5f, 0.5f, 0}, n}};
    // Reversing two corners turns the winding: 0, 1, 2 runs counter-clockwise seen from +z, and 0,
    // 2, 1 seen from -z. Winding and normal must agree for the square to have one clear front.
    mesh->indices =
        normalZ > 0 ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    mesh->RecalculateBounds();
    return mesh;
}

TEST_F(ParticleEmitterGuiTest, ConfettiShowsBothFacesInItsOwnColour) {
    emitter->renderMode = ParticleEmitter::RenderMode::MESH;
    emitter->material = Material::Make({1, 1, 1, 1}, Material::Shading::UNLIT);
    // The white material leaves the palette's green unchanged, so the pixel shows the particle's
    // own colour.
    emitter->palette = {{0, 1, 0, 1}};
    for (float facing : {-1.0f, 1.0f}) { // towards the camera, then away from it
        SCOPED_TRACE(facing);
        emitter->mesh = Square(facing);
        emitter->Emit(1);
        const Rgb c = Centre();
        EXPECT_EQ(c.g, 255);
        EXPECT_EQ(c.b, 0);
        emitter->Clear();
    }
}

TEST_F(ParticleEmitterGuiTest, FadingParticlesBlendIntoTheBackground) {
    emitter->fadeOut = true;
    // Equal limits fix the lifetime at exactly 1 s, which the alpha worked out below depends on.
    emitter->startLifetime = {1.0f, 1.0f};
    emitter->Emit(1);
    emitter->Simulate(0.9f); // alpha (1 - 0.9) * 3 = 0.3
    const Rgb c = Centre();
    // At alpha 0.3 red over blue gives about 76 red and 178 blue; the margin of 8 absorbs rounding
    // and small timing differences.
    EXPECT_NEAR(c.r, 0.3f * 255, 8);
    EXPECT_NEAR(c.b, 0.7f * 255, 8);
}

} // namespace
