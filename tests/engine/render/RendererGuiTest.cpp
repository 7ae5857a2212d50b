#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gui.h"
#include "tests/support/WindowedRenderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

// Counts C++ heap allocations of this binary, so a test can hold steady
// frames to allocating nothing (the GL driver's own malloc is not counted).
// Sanitizer builds bring their own allocator, so there the count is off.
#if defined(__SANITIZE_ADDRESS__)
#define FRUTTY_COUNT_ALLOCATIONS 0
#else
// Also used as a plain value in the steady-frame test, so both branches must define it.
#define FRUTTY_COUNT_ALLOCATIONS 1
#endif
namespace {
// Atomic because other threads may allocate too. It is initialized at compile time, so allocations
// made before main are already counted correctly.
std::atomic<long> allocations{0};
}
#if FRUTTY_COUNT_ALLOCATIONS
// The default array form calls this one, so new[] is counted as well; over-aligned types use
// another operator and are not. A size of 0 asks for 1 byte, since malloc(0) may return null,
// which would be taken for a failure here.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may choose this form where it knows the size, so it has to release malloc memory
// just like the form above.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace {

using engine::Camera;
using engine::Material;
using engine::MeshFactory;
using engine::MeshRenderer;
using engine::SceneObject;

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
const glm::vec4 BLUE{0.0f, 0.0f, 1.0f, 1.0f};

using testing_support::Rgb;

// Calls before/after hooks into a log, and switches the fog off for its
// camera the way the game's fog opt-out does.
class FogSwitch : public engine::Component {
public:
    explicit FogSwitch(engine::RenderSettings& settings) : settings(settings) {}
    // The same object the renderer is given, held by reference. A change in the before-hook
    // therefore reaches the camera about to be drawn, provided the renderer reads the fog flag
    // after the hook.
    engine::RenderSettings& settings;
    std::vector<std::string> calls;

protected:
    void OnBeforeCameraRender(Camera&) override {
        calls.push_back("before");
        settings.fog = false;
    }
    void OnAfterCameraRender(Camera&) override {
        calls.push_back("after");
        // Sets true whatever the flag was before, so a test using this component turns the fog on
        // first.
        settings.fog = true;
    }
};

// Draws through a real window, so the tests cover the window's context setup too.
class RendererGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = new testing_support::WindowedRenderer(WIDTH, HEIGHT); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    void SetUp() override {
        renderer = display->Renderer();
        ASSERT_TRUE(renderer) << "needs a display (run under xvfb-run -a): " << display->Error();
        ASSERT_TRUE(renderer->Ready());
        ASSERT_EQ(display->GetWindow().DrawableSize(), glm::ivec2(WIDTH, HEIGHT));
        renderer->SetOverlay(nullptr);
        renderer->SetLayeredOverlay(nullptr);
        renderer->SetGuiOverlay(nullptr);
        renderer->SetInterfaceTint(nullptr);
        settings.fog = false;
        settings.ambientColor = glm::vec3(0.3f);
    }

    // A camera at z = -5 looking along +z at the origin.
    Camera& AddCamera(const glm::vec4& background = BLUE) {
        SceneObject& object = world.Create("camera");
        object.GetTransform().SetPosition({0, 0, -5});
        Camera& camera = object.Add<Camera>();
        camera.backgroundColor = background;
        camera.fieldOfView = 60.0f;
        return camera;
    }
    void AddLight() {
        SceneObject& object = world.Create("light");
        object.GetTransform().LookAt({0, 0, 1}); // shines along +z, onto faces looking at the camera
        object.Add<engine::Light>();
    }
    MeshRenderer& AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<Material> m, const glm::vec3& position) {
        SceneObject& object = world.Create(name);
        object.GetTransform().SetPosition(position);
        return object.Add<MeshRenderer>(std::move(mesh), std::move(m));
    }
    // A square facing the camera (its +y turned to -z).
    MeshRenderer& AddFacingQuad(const std::string& name, std::shared_ptr<Material> m,
                                const glm::vec3& position, float size) {
        MeshRenderer& quad =
            AddMesh(name, MeshFactory::Plane({.size = {size, size}}), std::move(m), position);
        // The plane's front is its +y side; this turn points it at the camera, as its back would
        // be culled.
        quad.GetTransform().SetEulerAngles({-90, 0, 0});
        return quad;
    }
    void Render() { renderer->Render(world, settings, WIDTH, HEIGHT); }

    static Rgb Pixel(int x, int y) { return display->Pixel(x, y); }
    static Rgb Centre() { return display->Centre(); }

    static inline testing_support::WindowedRenderer* display = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::World world;
    engine::RenderSettings settings;
};

TEST_F(RendererGuiTest, LitBoxOverBackgroundAndOnlyLayersInTheMask) {
    Camera& camera = AddCamera();
    camera.SetLayerDrawn(3, false);
    AddLight();
    AddMesh("red box", MeshFactory::Box(glm::vec3(1.5f)), Material::Make({1, 0, 0, 1}), {0, 0, 0});
    MeshRenderer& excluded =
        AddMesh("green box", MeshFactory::Box(glm::vec3(1.0f)), Material::Make({0, 1, 0, 1}), {-2.5f, 0, 0});
    excluded.Object().SetLayer(3);
    MeshRenderer& hidden =
        AddMesh("hidden box", MeshFactory::Box(glm::vec3(1.0f)), Material::Make({0, 1, 0, 1}), {0, 1.6f, 0});
    hidden.visible = false;
    // +x is on the right of the picture for a camera looking along +z.
    AddMesh("white box on the right", MeshFactory::Box(glm::vec3(1.0f)), Material::Make({1, 1, 1, 1}),
            {2.5f, 0, 0});
    Render();

    const Rgb box = Centre();
    EXPECT_GT(box.r, 200);
    EXPECT_LT(box.g, 80);
    EXPECT_LT(box.b, 80);
    const Rgb corner = Pixel(2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 255);
    // Projecting the box's centre finds its pixel without repeating the camera's arithmetic here.
    const glm::vec3 right = camera.WorldToScreenPoint({2.5f, 0, 0}, WIDTH, HEIGHT);
    ASSERT_GT(right.x, WIDTH / 2 + 10) << "+x is on the right of the picture";
    EXPECT_GT(Pixel(static_cast<int>(right.x), HEIGHT / 2).g, 200) << "the box at +x must show on the right";
    const glm::vec3 left = camera.WorldToScreenPoint({-2.5f, 0, 0}, WIDTH, HEIGHT);
    EXPECT_EQ(Pixel(static_cast<int>(left.x), HEIGHT / 2).b, 255) << "layer 3 is not in the camera's mask";
    const glm::vec3 above = camera.WorldToScreenPoint({0, 1.6f, 0}, WIDTH, HEIGHT);
    EXPECT_EQ(Pixel(static_cast<int>(above.x), static_cast<int>(above.y)).b, 255) << "a hidden renderer drew";
    // Only the red and the white box count; the excluded layer and the hidden renderer must not
    // cost a draw call.
    EXPECT_EQ(renderer->LastStats().drawCalls, 2);
}

TEST_F(RendererGuiTest, BackFacesAreCulledUnlessDoubleSided) {
    AddCamera();
    auto white = Material::Make({1, 1, 1, 1}, Material::Shading::UNLIT);
    const struct {
        const char* name;
        float pitch; // turns the plane's +y towards the camera (-90) or away (+90)
        bool doubleSided;
        bool seen;
    } cases[] = {
        {"facing", -90, false, true}, {"away", 90, false, false}, {"away, double sided", 90, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cloned so that doubleSided, set for one case, does not carry over to the next through
        // the shared material.
        auto material = white->Clone();
        material->doubleSided = c.doubleSided;
        MeshRenderer& quad = AddFacingQuad(c.name, material, {0, 0, 0}, 2.0f);
        quad.GetTransform().SetEulerAngles({c.pitch, 0, 0});
        Render();
        // Red tells the two apart: the quad is white, the background pure blue.
        EXPECT_EQ(Centre().r, c.seen ? 255 : 0);
        // The quad stays in the world at the same place and would cover the next case if it were
        // still visible.
        quad.visible = false;
    }
}

TEST_F(RendererGuiTest, FogBlendsTowardsItsColourWithDistanceAndCameraHooksCanSwitchItOff) {
    Camera& camera = AddCamera();
    camera.farClipPlane = 100.0f;
    auto white = Material::Make({1, 1, 1, 1}, Material::Shading::UNLIT);
    // Quads straight ahead at 5 and 20 units; each fills its own half of the view.
    AddFacingQuad("near", white, {-1.5f, 0, 0}, 2.0f);
    // Both quads lie at the same slope from the camera, 1.5 / 5 and 6 / 20, so they appear equally
    // far left and right of the centre.
    AddFacingQuad("far", white, {6.0f, 0, 15}, 8.0f);
    settings.fog = true;
    settings.fogDensity = 0.05f;
    settings.fogColor = {0, 0, 0, 1};
    const int nearX = static_cast<int>(camera.WorldToScreenPoint({-1.5f, 0, 0}, WIDTH, HEIGHT).x);
    const int farX = static_cast<int>(camera.WorldToScreenPoint({6.0f, 0, 15}, WIDTH, HEIGHT).x);
    ASSERT_LT(nearX, WIDTH / 2);
    ASSERT_GT(farX, WIDTH / 2);
    Render();
    // exp(-(density * distance)^2) of the surface colour remains; distances are
    // to the pixel, slightly more than to the quad's centre.
    const float nearDistance = glm::length(glm::vec3(-1.5f, 0, 5));
    const float farDistance = glm::length(glm::vec3(6.0f, 0, 20));
    EXPECT_NEAR(Pixel(nearX, HEIGHT / 2).r, 255 * std::exp(-std::pow(0.05f * nearDistance, 2.0f)), 6);
    EXPECT_NEAR(Pixel(farX, HEIGHT / 2).r, 255 * std::exp(-std::pow(0.05f * farDistance, 2.0f)), 6);

    FogSwitch& fogSwitch = camera.Object().Add<FogSwitch>(settings);
    Render();
    EXPECT_EQ(Pixel(farX, HEIGHT / 2).r, 255) << "fog switched off for this camera";
    EXPECT_EQ(fogSwitch.calls, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(settings.fog) << "the after-hook runs once the camera is drawn";

    // The last after-hook left the fog on, and the disabled component no longer turns it off. Full
    // white below is therefore due to the density of 0 alone.
    fogSwitch.SetEnabled(false);
    settings.fogDensity = 0.0f;
    Render();
    EXPECT_EQ(Pixel(farX, HEIGHT / 2).r, 255) << "a density of 0 draws no fog";
    EXPECT_EQ(fogSwitch.calls.size(), 2u) << "disabled components get no camera hooks";
}

TEST_F(RendererGuiTest, FarMeshIsDrawnOnlyBeyondItsDistance) {
    AddCamera();
    AddLight();
    MeshRenderer& box =
        AddMesh("box", MeshFactory::Box(glm::vec3(1.5f)), Material::Make({1, 0, 0, 1}), {0, 0, 0});
    box.farMesh = MeshFactory::Box(glm::vec3(0.2f));
    // Above the small box, inside the big one.
    const int x = WIDTH / 2;
    // 60 - 120 * 15 / 200 = 51, nine rows above the centre, as y grows downwards.
    const int y = HEIGHT / 2 - HEIGHT * 15 / 200;

    box.farDistance = 6.0f; // the camera is 5 away
    Render();
    EXPECT_GT(Pixel(x, y).r, 200) << "near enough: the full mesh";
    box.farDistance = 4.0f;
    Render();
    EXPECT_EQ(Pixel(x, y).b, 255) << "farther: the coarse mesh, which leaves the background there";
    EXPECT_GT(Centre().r, 200);
}

TEST_F(RendererGuiTest, TransparentMaterialsBlendOverWhatIsBehind) {
    AddCamera();
    // Added before the wall, so drawing in list order would blend it with the background instead
    // of the wall. Drawn last at alpha 0.5 it leaves half red and half green, about 128 each, and
    // no blue.
    AddFacingQuad("glass", Material::Make({1, 0, 0, 0.5f}, Material::Shading::UNLIT), {0, 0, 0}, 2.0f);
    // Drawn first whatever the list order: opaque things behind must show through.
    AddFacingQuad("wall", Material::Make({0, 1, 0, 1}, Material::Shading::UNLIT), {0, 0, 2}, 4.0f);
    Render();
    const Rgb c = Centre();
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 128, 3);
    EXPECT_EQ(c.b, 0);
}

TEST_F(RendererGuiTest, SkySphereShowsItsGradientFromInsideBehindTheScene) {
    Camera& camera = AddCamera({0, 0, 0, 1});
    camera.fieldOfView = 120.0f;
    auto sky = Material::Make({1, 0, 0, 1}, Material::Shading::SKY);
    sky->SetColor(Material::SKY_TOP_COLOR, {0, 0, 1, 1});
    // Centred on the camera, which looks at the sphere's inner side. The box at z = 10 is 15 away
    // and so well inside the radius of 50.
    AddMesh("sky", MeshFactory::UvSphere({.radius = 50.0f, .segments = 24, .rings = 12}), sky, {0, 0, -5});
    MeshRenderer& box =
        AddFacingQuad("box", Material::Make({0, 1, 0, 1}, Material::Shading::UNLIT), {0, 0, 10}, 2.0f);
    // Hidden for the first frame, so that the centre pixel shows the sky itself.
    box.visible = false;
    Render();
    const Rgb top = Pixel(WIDTH / 2, 1);
    const Rgb bottom = Pixel(WIDTH / 2, HEIGHT - 2);
    EXPECT_GT(top.b, top.r + 100);
    EXPECT_GT(bottom.r, bottom.b + 100);
    EXPECT_GT(Centre().r, 0) << "the inside of the sphere is drawn";

    box.visible = true;
    Render();
    EXPECT_EQ(Centre().g, 255) << "what stands inside the sphere is drawn over it";
    EXPECT_EQ(Centre().r, 0);
    EXPECT_GT(Pixel(WIDTH / 2, 1).b, 200);
}

TEST_F(RendererGuiTest, WarmingUpDrawsNothingAndLeavesTheStateAsItWas) {
    AddCamera();
    AddLight();
    AddMesh("box", MeshFactory::Box(glm::vec3(1.5f)), Material::Make({1, 0.5f, 0, 1}), {0, 0, 0});
    AddFacingQuad("glass", Material::Make({0, 1, 0, 0.5f}, Material::Shading::UNLIT), {0.5f, 0.5f, -1.0f},
                  1.0f);
    auto frame = [&] {
        std::vector<Rgb> pixels;
        // Samples every third pixel in both directions, enough to notice a stray draw with a ninth
        // of the reads.
        for (int y = 0; y < HEIGHT; y += 3) {
            for (int x = 0; x < WIDTH; x += 3) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    };
    Render();
    const std::vector<Rgb> before = frame();

    // The result tells whether steps are left. A budget of 0 seconds must leave them waiting, so
    // that the calls below have work to do.
    EXPECT_TRUE(renderer->WarmUp(0.0)) << "no step fits, all are left";
    // Sets values a drawing pass is unlikely to leave behind. If the warm-up reset the state to
    // common defaults instead of restoring it, the queries below would show it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    EXPECT_FALSE(renderer->WarmUp(1e9)) << "every step fits";
    // With nothing left to do, a further call must still report that it is finished.
    EXPECT_FALSE(renderer->WarmUp(1e9));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destinationAlpha = 0;
    GLboolean depthWrites = GL_TRUE;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationAlpha);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destinationAlpha, GL_ONE);
    EXPECT_FALSE(depthWrites);
    // Nothing has been rendered in between, so the window must still hold the first frame.
    EXPECT_TRUE(frame() == before) << "the warm-up draws covered pixels";

    // Starts from the odd state set above, so it also shows that a frame sets the depth and blend
    // state it needs.
    Render();
    EXPECT_TRUE(frame() == before) << "a frame after the warm-up draws the same";
}

TEST_F(RendererGuiTest, TheBackgroundShowsWhereNeitherTheSkyNorAnObjectPaints) {
    AddCamera(BLUE);
    AddLight();
    auto paint = Material::Make({0, 1, 0, 1}, Material::Shading::SKY);
    MeshRenderer& sky = AddMesh("sky", MeshFactory::UvSphere({.radius = 1.0f, .segments = 16, .rings = 10}),
                                paint, {0, 0, 0});
    MeshRenderer& wall =
        AddFacingQuad("wall", Material::Make({1, 0, 0, 1}, Material::Shading::UNLIT), {0, 0, 2}, 20);
    // The camera 5 away from a sphere of radius 1: the sphere paints only a
    // disc, so what the last frame left around it must go.
    Render();
    EXPECT_GT(Pixel(2, 2).r, 200);
    wall.visible = false;
    Render();
    EXPECT_EQ(Pixel(2, 2).b, 255) << "outside the sky the background is cleared";

    sky.GetTransform().SetLocalScale(glm::vec3(20.0f)); // now around the camera
    Render();
    EXPECT_GT(Pixel(2, 2).g, 200) << "inside it the sky covers every pixel";
    EXPECT_LT(Pixel(2, 2).b, 100);
}

TEST_F(RendererGuiTest, CamerasDrawByDepthIntoTheirViewports) {
    // Created before the camera that must draw first, so creation order alone would give the wrong
    // picture: the full-size red camera would paint over the green half.
    Camera& late = AddCamera({0, 1, 0, 1});
    late.depth = 1.0f;
    late.clearMode = Camera::ClearMode::SOLID_COLOR;
    late.viewport = {0.0f, 0.0f, 1.0f, 0.5f}; // top half
    Camera& early = AddCamera({1, 0, 0, 1});
    early.depth = -1.0f;
    Camera& overlay = AddCamera();
    overlay.depth = 2.0f;
    // Clears no colour. It has nothing to draw either, so the red and green below must survive it.
    overlay.clearMode = Camera::ClearMode::DEPTH_ONLY;
    Render();
    EXPECT_EQ(renderer->LastStats().cameras, 3);
    const Rgb top = Pixel(WIDTH / 2, HEIGHT / 4);
    const Rgb bottom = Pixel(WIDTH / 2, HEIGHT * 3 / 4);
    EXPECT_EQ(top.g, 255);
    EXPECT_EQ(top.r, 0);
    EXPECT_EQ(bottom.r, 255);
    EXPECT_EQ(bottom.g, 0);

    late.Object().SetActive(false);
    Render();
    EXPECT_EQ(Pixel(WIDTH / 2, HEIGHT / 4).r, 255) << "an inactive camera does not draw";
}

TEST_F(RendererGuiTest, OverlaysRunOnTopAndOverUiCamerasAfterThem) {
    Camera& scene = AddCamera();
    // The fruit is on layer 5, which only the panel camera draws. If this camera drew it too, it
    // would vanish under the overlay's clear.
    scene.SetLayerDrawn(5, false);
    // A 3D object shown inside a panel: its own camera draws it over the UI.
    Camera& panel = AddCamera();
    panel.drawOverUi = true;
    panel.clearMode = Camera::ClearMode::DEPTH_ONLY;
    panel.cullingMask = 1u << 5;
    AddFacingQuad("panel fruit", Material::Make({1, 0, 0, 1}, Material::Shading::UNLIT), {0, 0, 0}, 1.0f)
        .Object()
        .SetLayer(5);
    std::vector<std::string> calls;
    renderer->SetOverlay([&](int w, int h) {
        calls.push_back("ui " + std::to_string(w) + "x" + std::to_string(h));
        // What a UI pass would do: cover the 3D picture.
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    renderer->SetGuiOverlay([&](const engine::Gui&, int w, int h) { calls.push_back("gui"); });
    engine::Gui gui;
    // Runs the scene camera, then the overlay, then the over-UI camera. The GUI hook is called by
    // RenderGui alone, which is why it comes last in the log.
    renderer->RenderScene(world, settings, WIDTH, HEIGHT);
    renderer->RenderGui(gui, WIDTH, HEIGHT);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui 160x120", "gui"}));
    const Rgb ui = Pixel(2, 2);
    EXPECT_EQ(ui.r, 255);
    EXPECT_EQ(ui.g, 255);
    const Rgb fruit = Centre();
    EXPECT_EQ(fruit.r, 255);
    // Green decides here: the overlay's yellow and the red fruit both have full red, but only the
    // yellow has green.
    EXPECT_EQ(fruit.g, 0) << "the over-UI camera draws after the UI";
}

TEST_F(RendererGuiTest, ACoveringInterfaceSkipsTheCamerasUnderItButNotThoseOverIt) {
    AddCamera().SetLayerDrawn(5, false);
    Camera& panel = AddCamera();
    panel.drawOverUi = true;
    panel.overlaySortOrder = 7;
    panel.clearMode = Camera::ClearMode::DEPTH_ONLY;
    panel.cullingMask = 1u << 5;
    std::vector<std::string> calls;
    renderer->SetLayeredOverlay([&](int, int, int64_t after, int64_t upTo) {
        calls.push_back(std::to_string(after == engine::Renderer::LOWEST_ORDER ? -1 : after) + ".." +
                        std::to_string(upTo));
    });
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "not covered");
        calls.clear();
        std::vector<int64_t> asked;
        renderer->SetInterfaceTint([&](int w, int h, int64_t upTo) {
            EXPECT_EQ(w, WIDTH);
            EXPECT_EQ(h, HEIGHT);
            asked.push_back(upTo);
            return covered ? engine::ScreenTint::Hiding() : engine::ScreenTint{};
        });
        renderer->RenderScene(world, settings, WIDTH, HEIGHT);
        EXPECT_EQ(asked, std::vector<int64_t>{7}) << "about the slice under the panel camera";
        EXPECT_EQ(renderer->LastStats().cameras, covered ? 1 : 2);
        EXPECT_EQ(calls, (std::vector<std::string>{"-1..7",
                                                   "7.." + std::to_string(engine::Renderer::HIGHEST_ORDER)}));
    }
}

TEST_F(RendererGuiTest, AnInterfaceTintIsAppliedToWhatTheCamerasUnderItDraw) {
    Camera& camera = AddCamera({0.2f, 0.6f, 0.9f, 1});
    AddLight();
    settings.ambientColor = glm::vec3(0.6f); // the lit face comes out brighter than white, so it clamps
    AddMesh("white box", MeshFactory::Box(glm::vec3(1.5f)), Material::Make({1, 1, 1, 1}), {0, 0, 0});
    AddFacingQuad("glass", Material::Make({1, 0, 0, 0.5f}, Material::Shading::UNLIT), {-1.5f, 0, -1}, 1.5f);
    const glm::vec3 glass = camera.WorldToScreenPoint({-1.5f, 0, -1}, WIDTH, HEIGHT);
    // The box, the glass over the background, the background.
    const glm::ivec2 spots[] = {{WIDTH / 2, HEIGHT / 2}, {static_cast<int>(glass.x), HEIGHT / 2}, {2, 2}};
    Render();
    std::vector<Rgb> plain;
    for (const glm::ivec2 spot : spots) {
        plain.push_back(Pixel(spot.x, spot.y));
    }
    ASSERT_EQ(plain[0].r, 255);

    const engine::ScreenTint tint = engine::ScreenTint::Of({0.09f, 0.04f, 0.20f, 0.82f});
    renderer->SetInterfaceTint([&](int, int, int64_t) { return tint; });
    Render();
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 expected =
            tint.Apply(glm::vec3(plain[i].r, plain[i].g, plain[i].b) / 255.0f) * 255.0f;
        const Rgb tinted = Pixel(spots[i].x, spots[i].y);
        EXPECT_NEAR(tinted.r, expected.r, 1.5f);
        EXPECT_NEAR(tinted.g, expected.g, 1.5f);
        EXPECT_NEAR(tinted.b, expected.b, 1.5f);
    }
}

TEST_F(RendererGuiTest, SteadyFramesDoNotAllocate) {
    if (!FRUTTY_COUNT_ALLOCATIONS) {
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    }
    Camera& camera = AddCamera();
    // The hooks log two entries a frame, and seven frames are drawn, so the list would grow during
    // the count without this room. The words are short enough to be stored inside the string
    // objects.
    camera.Object().Add<FogSwitch>(settings).calls.reserve(64);
    AddLight();
    settings.fog = true;
    settings.fogDensity = 0.02f;
    auto sky = Material::Make({1, 1, 1, 1}, Material::Shading::SKY);
    sky->SetColor(Material::SKY_TOP_COLOR, {0, 0, 1, 1});
    AddMesh("sky", MeshFactory::UvSphere({.radius = 50.0f}), sky, {0, 0, 0});
    auto box = MeshFactory::Box(glm::vec3(0.5f));
    for (int i = 0; i < 20; ++i) {
        // Every fourth box is half transparent, which makes 5 of 20, so the opaque and the blended
        // path both run. The integer division puts five boxes in a row.
        AddMesh("box", box, Material::Make({0.1f * (i % 10), 0.5f, 0.2f, i % 4 == 0 ? 0.5f : 1.0f}),
                {(i % 5) - 2.0f, (i / 5) - 2.0f, i * 0.1f});
    }
    renderer->SetOverlay([](int, int) {});
    Render();
    Render(); // first frames upload meshes and may size the draw lists
    const long before = allocations.load();
    for (int frame = 0; frame < 5; ++frame) {
        Render();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // Twenty boxes and the sky.
    EXPECT_EQ(renderer->LastStats().drawCalls, 21);
}

TEST_F(RendererGuiTest, ScreenshotIsAnUprightPngOfTheFrame) {
    Camera& top = AddCamera({1, 0, 0, 1});
    top.viewport = {0.0f, 0.0f, 1.0f, 0.25f};
    top.depth = 1.0f;
    AddCamera();
    Render();
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = ::testing::TempDir() + "frutty-shot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    // Asks for three channels whatever the file holds, which the step of 3 in the lookup below
    // needs.
    unsigned char* image = stbi_load(path.c_str(), &w, &h, &channels, 3);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_NE(image, nullptr) << "not a readable PNG";
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    auto at = [&](int x, int y) {
        const unsigned char* p = image + (static_cast<size_t>(y) * w + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // The red camera covers the top quarter, 30 rows. Row 5 would be blue if the picture were
    // saved upside down.
    EXPECT_EQ(at(5, 5).r, 255) << "the top rows come first";
    EXPECT_EQ(at(5, HEIGHT - 5).b, 255);
    stbi_image_free(image);

    // A path that cannot be written must be reported by the result.
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
}

} // namespace
