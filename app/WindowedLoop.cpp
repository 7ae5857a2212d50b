#include "app/WindowedLoop.h"

#include "engine/app/SdlLinkOpener.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this is a stall (a drag of the window, a debugger), not game time.
constexpr float MAX_FRAME = 0.1f;

// Sleeps off the rest of the frame when the game asks for fewer frames than the display shows.
void WaitForFrameBudget(Clock::time_point frameStart, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        return;
    }
    const auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
    const auto end = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
    if (Clock::now() < end) {
        std::this_thread::sleep_until(end);
    }
}

} // namespace

int RunWindowed(engine::Engine& engine, const LaunchOptions& options) {
    engine::Window window;
    std::string error;
    if (!window.Open({.width = options.windowWidth, .height = options.windowHeight, .fullscreen = options.fullscreen,
                      .fitDisplay = true},
                     &error)) {
        std::fprintf(stderr, "frutty-duel: cannot open a window: %s\n(--headless runs without one)\n",
                     error.c_str());
        return 1;
    }
    engine.app.SetLinkOpener(engine::SdlLinkOpener::Open);
    engine.app.SetTextInputHandlers([&window] { window.StartTextInput(); }, [&window] { window.StopTextInput(); });

    engine::Renderer renderer;
    engine::UiRenderer interface;
    renderer.SetOverlay([&](int width, int height) { interface.Render(engine.world, width, height); });
    renderer.SetGuiOverlay(
        [&](const engine::Gui& gui, int width, int height) { interface.RenderGui(gui, width, height); });
    engine.SetRenderer(&renderer);

    std::string presentedScene;
    auto last = Clock::now();
    // Closing the window (or SIGTERM and SIGINT, which SDL turns into a quit
    // event) still draws one last frame, so that --screenshot without
    // --seconds has a picture of how the game ended.
    for (bool open = true; open;) {
        open = window.PumpEvents(engine.input);
        const auto frameStart = Clock::now();
        const float delta = std::min(std::chrono::duration<float>(frameStart - last).count(), MAX_FRAME);
        last = frameStart;

        const glm::ivec2 size = window.DrawableSize();
        engine.SetScreenSize(size.x, size.y);
        engine.Frame(delta);

        const bool lastFrame = !open || engine.app.QuitRequested() ||
                               (options.seconds > 0 && engine.time.UnscaledNow() >= options.seconds);
        if (lastFrame && !options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "frutty-duel: could not write the screenshot %s\n", options.screenshot.c_str());
        }
        window.Present();
        // The first picture of each scene on screen, for start-up measurements.
        if (presentedScene != engine.scenes.ActiveScene()) {
            presentedScene = engine.scenes.ActiveScene();
            engine.trace.Emit("presented", {{"scene", presentedScene}});
        }
        if (lastFrame) {
            break;
        }
        WaitForFrameBudget(frameStart, engine.time.TargetFrameRate());
    }
    engine.SetRenderer(nullptr);
    engine.app.SetTextInputHandlers(nullptr, nullptr);
    return 0;
}
