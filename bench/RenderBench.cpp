// Frame cost of the 3D renderer at the phone's 1080x1920 against a bare
// clear-and-present frame in the same window: the ratio of the two is what we
// hold the renderer to (a scene of about 60 objects within 3x of bare).
// Needs a display (xvfb-run); without one SDL's offscreen driver is used and
// the label says so (presenting is then nearly free, so the ratio reads high).
#include "ClaimScreens.h"
#include "QuestRun.h"
#include "ShopScreens.h"
#include "content/GameContent.h"
#include "engine/app/Window.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiRenderer.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// One window and renderer for every benchmark of the run.
struct Display {
    Window window;
    std::unique_ptr<Renderer> renderer;
    std::string label;
    bool ok = false;

    Display() {
        if (!std::getenv("DISPLAY")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            label = "offscreen driver";
        }
        std::string error;
        ok = window.Open({.width = WIDTH, .height = HEIGHT, .resizable = false, .vsync = false}, &error);
        if (ok) {
            renderer = std::make_unique<Renderer>();
            label += (label.empty() ? "" : ", ") + window.GlVersion();
        } else {
            label = error;
        }
    }
};

// The shared display, or null with the benchmark marked skipped when there is none.
Display* Open(benchmark::State& state) {
    static Display display;
    if (!display.ok) {
        state.SkipWithError(display.label.c_str());
        return nullptr;
    }
    return &display;
}

void Add(World& world, const std::string& name, std::shared_ptr<Mesh> mesh,
         std::shared_ptr<Material> material, const glm::vec3& position,
         const glm::vec3& scale = glm::vec3(1.0f)) {
    SceneObject& object = world.Create(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.Add<MeshRenderer>(std::move(mesh), std::move(material));
}

// Roughly the duel arena: environment sphere, ground, two pedestals, two
// fighters of a dozen parts each, fruits in the air, trees around.
void BuildArena(World& world) {
    SceneObject& cameraObject = world.Create("camera");
    cameraObject.GetTransform().SetPosition({0, 6, -14});
    cameraObject.GetTransform().LookAt({0, 2, 0});
    cameraObject.Add<Camera>().backgroundColor = {0.55f, 0.8f, 0.95f, 1};
    SceneObject& lightObject = world.Create("light");
    lightObject.GetTransform().SetEulerAngles({50, -30, 0});
    lightObject.Add<Light>();

    auto sky = Material::Make({0.95f, 0.85f, 0.7f, 1}, Material::Shading::SKY);
    sky->SetColor(Material::SKY_TOP_COLOR, {0.4f, 0.7f, 1.0f, 1});
    Add(world, "sphere", MeshFactory::UvSphere({.radius = 80, .segments = 24, .rings = 12}), sky, {0, 0, 0});
    Add(world, "ground", MeshFactory::Plane({.size = {80, 80}}), Material::Make({0.45f, 0.75f, 0.35f, 1}),
        {0, 0, 0});

    auto pedestal = MeshFactory::Cylinder({.radius = 1, .height = 1, .segments = 24});
    auto top = Material::Make({0.9f, 0.5f, 0.3f, 1});
    auto body = MeshFactory::Capsule({.radius = 0.35f, .height = 1.2f, .segments = 12});
    auto limb = MeshFactory::Capsule({.radius = 0.12f, .height = 0.7f, .segments = 8, .capRings = 2});
    auto head = MeshFactory::UvSphere({.radius = 0.3f, .segments = 14, .rings = 8});
    auto hat = MeshFactory::Cone({.radius = 0.3f, .height = 0.4f, .segments = 12});
    auto eye = MeshFactory::Icosphere({.radius = 0.05f, .subdivisions = 0});
    auto skin = Material::Make({1.0f, 0.8f, 0.6f, 1});
    auto shirt = Material::Make({0.2f, 0.4f, 0.9f, 1});
    auto dark = Material::Make({0.1f, 0.1f, 0.1f, 1});
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -4.0f : 4.0f;
        Add(world, "pedestal", pedestal, top, {0, 0.5f, z}, {2, 1, 2});
        Add(world, "body", body, shirt, {0, 1.8f, z});
        Add(world, "head", head, skin, {0, 2.75f, z});
        Add(world, "hat", hat, shirt, {0, 3.15f, z});
        for (int e = 0; e < 2; ++e) {
            Add(world, "eye", eye, dark, {e == 0 ? -0.1f : 0.1f, 2.8f, z - 0.27f});
        }
        for (int l = 0; l < 4; ++l) {
            Add(world, "limb", limb, l < 2 ? skin : dark,
                {l % 2 == 0 ? -0.45f : 0.45f, l < 2 ? 1.9f : 1.0f, z});
        }
    }
    auto fruit = MeshFactory::UvSphere({.radius = 0.3f, .segments = 12, .rings = 8});
    auto tomato = Material::Make({0.9f, 0.15f, 0.1f, 1});
    for (int i = 0; i < 6; ++i) {
        Add(world, "fruit", fruit, tomato, {-1.5f + i * 0.6f, 3.0f, -2.0f + i * 0.8f});
    }
    auto trunk = MeshFactory::Cylinder({.radius = 0.15f, .height = 1, .segments = 8});
    auto crown = MeshFactory::Cone({.radius = 0.8f, .height = 2, .segments = 10, .smooth = false});
    auto bark = Material::Make({0.45f, 0.3f, 0.2f, 1});
    auto leaves = Material::Make({0.15f, 0.55f, 0.25f, 1});
    for (int i = 0; i < 12; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (5.0f + (i / 2) * 1.3f);
        const float z = -6.0f + (i / 2) * 3.0f;
        Add(world, "trunk", trunk, bark, {x, 0.5f, z});
        Add(world, "crown", crown, leaves, {x, 2.0f, z});
    }
    auto glass = Material::Make({1, 1, 1, 0.4f}, Material::Shading::UNLIT);
    Add(world, "bubble", MeshFactory::Icosphere({.radius = 0.6f, .subdivisions = 1}), glass, {0, 2.2f, -4});
}

// Draws `world` at 1080x1920 and presents it once per iteration, then
// reports the last frame's draw calls and triangles.
void RenderEachIteration(benchmark::State& state, Display& display, World& world,
                         const RenderSettings& settings) {
    for (auto _ : state) {
        display.renderer->Render(world, settings, WIDTH, HEIGHT);
        display.window.Present();
        glFinish();
    }
    const Renderer::Stats& stats = display.renderer->LastStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

void BM_BareClearAndPresent(benchmark::State& state) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    int frame = 0;
    for (auto _ : state) {
        glViewport(0, 0, WIDTH, HEIGHT);
        glClearColor(0.2f, 0.3f, 0.4f + 0.1f * static_cast<float>(++frame % 2), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        display.window.Present();
        glFinish();
    }
    state.SetLabel(display.label);
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArenaFrame(benchmark::State& state) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    World world;
    BuildArena(world);
    RenderSettings settings;
    settings.fogDensity = 0.01f;
    settings.fogColor = {0.55f, 0.8f, 0.95f, 1};
    RenderEachIteration(state, display, world, settings);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.SetLabel(display.label);
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What draw calls and triangles cost: `state.range(0)` small, far-off spheres
// (a few pixels each) of `state.range(1)` triangles, over the camera clear.
void BM_SmallObjects(benchmark::State& state) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    World world;
    SceneObject& cameraObject = world.Create("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -40});
    cameraObject.Add<Camera>();
    world.Create("light").Add<Light>();
    const int rings = std::max(2, static_cast<int>(std::sqrt(static_cast<double>(state.range(1)) / 2.0)));
    auto ball = MeshFactory::UvSphere({.radius = 0.1f, .segments = rings + 1, .rings = rings});
    auto paint = Material::Make({0.9f, 0.4f, 0.2f, 1});
    for (int i = 0; i < state.range(0); ++i) {
        Add(world, "ball", ball, paint,
            {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 5.0f, 0});
    }
    RenderEachIteration(state, display, world, RenderSettings{});
}
BENCHMARK(BM_SmallObjects)
    ->Args({0, 50})
    ->Args({100, 50})
    ->Args({100, 500})
    ->Args({10, 5000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole game, run headless until Show() and drawn into the shared display
// at 1080x1920 from then on, for as long as the object lives.
class RenderedGame {
public:
    // Frames drawn by Show(), untimed, so that the driver has compiled its
    // shader variants and uploaded the meshes and sprites before timing starts.
    static constexpr int WARM_UP_FRAMES = 30;

    RenderedGame(Display& display, const testing_support::GameHarness::Options& options)
        : display_(display), game_(options) {}
    ~RenderedGame() {
        game_.Engine().SetRenderer(nullptr);
        display_.renderer->SetLayeredOverlay(nullptr);
        display_.renderer->SetGuiOverlay(nullptr);
        display_.renderer->SetInterfaceTint(nullptr);
    }

    testing_support::GameHarness& Game() { return game_; }
    void Show() {
        engine::Engine& engine = game_.Engine();
        // In slices, as the game's window draws it, so panel cameras sit between canvases.
        display_.renderer->SetLayeredOverlay([this](int w, int h, int64_t after, int64_t upTo) {
            interface_.Render(game_.Engine().world, w, h, after, upTo);
        });
        display_.renderer->SetGuiOverlay(
            [this](const Gui& gui, int w, int h) { interface_.RenderGui(gui, w, h); });
        display_.renderer->SetInterfaceTint([this](int w, int h, int64_t upTo) {
            return interface_.TintUnder(game_.Engine().world, w, h, upTo);
        });
        engine.SetRenderer(display_.renderer.get());
        engine.SetScreenSize(WIDTH, HEIGHT);
        for (int i = 0; i < WARM_UP_FRAMES; ++i) {
            Frame();
        }
    }
    // Shows the game and times one presented frame per iteration; reports the
    // last frame's draw calls and triangles.
    void MeasureFrames(benchmark::State& state) {
        Show();
        for (auto _ : state) {
            Frame();
        }
        state.counters["drawCalls"] = display_.renderer->LastStats().drawCalls;
        state.counters["triangles"] = display_.renderer->LastStats().triangles;
        state.SetLabel(display_.label);
    }
    // One frame of the game, presented and finished.
    void Frame() {
        game_.Engine().Frame(testing_support::GameHarness::FRAME);
        display_.window.Present();
        glFinish();
    }

private:
    Display& display_;
    testing_support::GameHarness game_;
    UiRenderer interface_;
};

// A frame of the real game in a duel (fighters, frutty, aim meter, interface),
// rendered at 1080x1920 and presented: compare with BM_BareClearAndPresent.
void BM_DuelFrame(benchmark::State& state) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    RenderedGame rendered(
        display, {.seed = 4, .progress = {{"boss_cooldown", 0}, {"gdpr_shown", 1}, {"tutorial_shown", 1}}});
    testing_support::GameHarness& game = rendered.Game();
    content::AddAutoPlayer(game.Engine(), 4);
    game.RunUntil([&] { return !game.TraceEvents("start").empty(); }, 30.0);
    game.RunFor(6.0);
    rendered.MeasureFrames(state); // on into the first aim
}
BENCHMARK(BM_DuelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame of a quest run (the runner, road pieces with their trees, coins and
// waiting opponents, the coin counter), rendered at 1080x1920 and presented:
// compare with BM_DuelFrame.
void BM_QuestFrame(benchmark::State& state) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    RenderedGame rendered(display, bench_support::FreshQuest(4));
    testing_support::GameHarness& game = rendered.Game();
    bench_support::RunUntilRunning(game, 4);
    game.RunFor(1.0);
    rendered.MeasureFrames(state); // along the first pieces
}
BENCHMARK(BM_QuestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of the real game rendered at 1080x1920, without (state.range(0) 0)
// and with (1) a 150-coin claim flight in the air, from the moment
// `setUp` has brought the game to them: the flight's share of a real frame.
// ClaimScreens.h tells why the victory screen and the main menu.
void RenderFramesWithCoinFlight(benchmark::State& state, const testing_support::GameHarness::Options& options,
                                bool (*setUp)(testing_support::GameHarness&), void (*claim)()) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    RenderedGame rendered(display, options);
    if (!setUp(rendered.Game())) {
        state.SkipWithError("the game did not reach the screen");
        return;
    }
    const bool flight = state.range(0) == 1;
    if (flight) { // the first flight starts in the warm-up, which uploads the coin sprite
        claim();
    }
    rendered.Show();
    int frames = RenderedGame::WARM_UP_FRAMES;
    for (auto _ : state) {
        if (flight && frames++ % bench_support::CLAIM_PERIOD_FRAMES == 0) {
            state.PauseTiming();
            claim();
            state.ResumeTiming();
        }
        rendered.Frame();
    }
    state.SetLabel(flight ? "150 coins flying" : "no flight");
}

void BM_VictoryFrameWithCoinFlightRendered(benchmark::State& state) {
    RenderFramesWithCoinFlight(state, bench_support::WinningDuel(), bench_support::ReachVictoryScreen,
                               bench_support::ClaimFromVictoryScreen);
}
BENCHMARK(BM_VictoryFrameWithCoinFlightRendered)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MenuFrameWithCoinFlightRendered(benchmark::State& state) {
    RenderFramesWithCoinFlight(state, bench_support::MainMenu(), bench_support::ReachMainMenu,
                               bench_support::ClaimOverMainMenu);
}
BENCHMARK(BM_MenuFrameWithCoinFlightRendered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A rendered 1080x1920 frame of the main menu (state.range(0) 0) and of the
// frutty shop opened over it (1), six models turning and a page scroll under
// way: what the shop costs on top of the cheapest frame.
void BM_ShopFrameRendered(benchmark::State& state) {
    Display* shared = Open(state);
    if (!shared) {
        return;
    }
    Display& display = *shared;
    testing_support::TempDir dir;
    {
        engine::SettingsStore store(dir.Path());
        store.SetInt("boss_cooldown", 0);
        store.SetInt("gdpr_shown", 1);
        store.SetString("throwable_data", bench_support::SixClassicFrutties());
    }
    RenderedGame rendered(display, {.dataDirectory = dir.Path()});
    testing_support::GameHarness& game = rendered.Game();
    const bool shop = state.range(0) == 1;
    if (!bench_support::ReachMainMenu(game) || (shop && !bench_support::OpenFruttyShop(game))) {
        state.SkipWithError("the game did not reach the screen");
        return;
    }
    rendered.Show();
    int frame = 0;
    for (auto _ : state) {
        if (shop) {
            bench_support::KeepScrolling(frame++);
        }
        rendered.Frame();
    }
    state.counters["drawCalls"] = display.renderer->LastStats().drawCalls;
    state.counters["cameras"] = display.renderer->LastStats().cameras;
    state.SetLabel(std::string(shop ? "frutty shop, scrolling; " : "main menu; ") + display.label);
}
BENCHMARK(BM_ShopFrameRendered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
