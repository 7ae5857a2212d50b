#include "engine/core/Engine.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/UiHitTest.h"

#include <filesystem>

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(const Config& config) {
    FRUTTY_ASSERT(current == nullptr, "one engine at a time: destroy the previous one first");
    current = this;
    random.Seed(config.seed);
    cacheDirectory_ = config.cacheDirectory;
    trace.SetClock([this] { return time.UnscaledNow(); });
    scenes.SubscribeLoaded([this](const std::string& name) { trace.Emit("scene", {{"name", name}}); });
    app.SetDataDirectory(config.dataDirectory);
    if (!config.dataDirectory.empty()) {
        const std::string& logFolder =
            config.stateDirectory.empty() ? config.dataDirectory : config.stateDirectory;
        std::error_code error;
        std::filesystem::create_directories(config.dataDirectory, error);
        std::filesystem::create_directories(logFolder, error);
        Log::SetFile((std::filesystem::path(logFolder) / "frutty-duel.log").string());
    }
    store = std::make_unique<SettingsStore>(config.dataDirectory);
    ads.settings = config.ads;
    ads.Seed(config.seed);
    analytics.settings = config.analytics;
    analytics.SetDataDirectory(config.dataDirectory);
    audio.Open(config.audio);
    touch.SetInterfaceTest(UiHitTest::IsOverInterface);
}

Engine::~Engine() {
    // The world goes first, while the services its components use still exist.
    tweens.KillAll(false);
    world.DestroySceneObjects();
    Log::SetFile("");
    // Cleared only after the world is gone, because OnDestroy hooks still call Current():
    // AudioSource does so to stop its voices.
    current = nullptr;
}

Engine& Engine::Current() {
    FRUTTY_ASSERT(current != nullptr, "create an engine::Engine before running game code");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    // Zero or negative sizes become 1, so layout and rendering are not handed an empty screen.
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

void Engine::Frame(float frameDelta) {
    // What the frame changes in the progress is committed at its end, in one go.
    store->BeginBatch();
    input.BeginFrame();
    // While the window is away, time and sound stand still, as on a phone
    // whose game went to the background; the frames still run, so that the
    // game sees the focus go and come back.
    const bool away = app.HoldsWithoutFocus() && !input.Focused();
    const float unscaledDelta = away ? 0.0f : frameDelta;
    audio.SetSuspended(away);
    time.Advance(unscaledDelta);
    tweens.BeginFrame();
    touch.Process(input, unscaledDelta, screenHeight_);
    ads.Update(unscaledDelta);
    analytics.Update(unscaledDelta);
    // What the last frame started, mixed up to now.
    audio.RenderUntil(time.UnscaledNow());

    for (int steps = time.TakeFixedSteps(); steps > 0; --steps) {
        world.RunPhysicsStepHooks();
        physics.Step(Time::FIXED_DELTA);
        physics.DispatchEvents(world);
    }

    world.RunStarts();
    world.RunUpdates();
    tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
    world.RunAfterUpdates();

    if (renderer_) {
        renderer_->RenderScene(world, renderSettings, screenWidth_, screenHeight_);
    }
    gui.Begin(screenWidth_, screenHeight_);
    world.RunGui(gui);
    if (renderer_) {
        renderer_->RenderGui(gui, screenWidth_, screenHeight_);
    }

    world.FlushDestroyed();
    scenes.EndOfFrame();
    store->EndBatch();
    store->Update(time.UnscaledNow());
    input.EndFrame();
}

} // namespace engine
