// The browser's loop: the same frames as the desktop window's, each run from
// the page's animation frame instead of a loop that sleeps, which a page's
// main thread must never do.
#include "app/FrameTimes.h"
#include "app/RunReplays.h"
#include "app/WindowedLoop.h"
#include "engine/app/SdlLinkOpener.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// A frame longer than this is a stall (a tab in the background, a debugger), not game time.
constexpr float MAX_FRAME = 0.1f;
// The part of a frame that ahead-of-use compiles may fill.
constexpr double WARM_UP_UNTIL_MS = 10.0;

struct BrowserFrames {
    engine::Engine& engine;
    FrameTimes& frameTimes;
    RunReplays& replays;
    engine::Window window;
    // Made once the window's GL context is there.
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::UiRenderer> interface;
    double lastMs = 0.0;
    bool visible = true;
};

// Whole microseconds, as the desktop measures its steps.
float StepSeconds(double fromMs, double toMs) {
    const double microseconds = std::floor((toMs - fromMs) * 1000.0);
    return std::min(static_cast<float>(std::max(microseconds, 0.0) / 1e6), MAX_FRAME);
}

void RunFrame(void* arg) {
    BrowserFrames& f = *static_cast<BrowserFrames*>(arg);
    const double startMs = emscripten_get_now();
    f.window.PumpEvents(f.engine.input);
    const float delta = StepSeconds(f.lastMs, startMs);
    f.lastMs = startMs;
    const glm::ivec2 size = f.window.DrawableSize();
    f.engine.SetScreenSize(size.x, size.y);
    f.replays.recorder.Frame(delta, {f.engine.ScreenWidth(), f.engine.ScreenHeight()});
    f.engine.Frame(delta);
    const auto warmBudget = [startMs] { return WARM_UP_UNTIL_MS - (emscripten_get_now() - startMs); };
    if (!f.interface->WarmUp(warmBudget())) {
        f.renderer->WarmUp(warmBudget());
    }
    f.frameTimes.Record(f.engine, emscripten_get_now() - startMs);
    f.replays.presented.AfterFrame(f.engine);
    if (f.engine.app.QuitRequested()) {
        // The page stays as the last frame left it; the store is already saved.
        emscripten_cancel_main_loop();
        EM_ASM(Module.gameEnded && Module.gameEnded());
    }
}

// A hidden tab gets no animation frames, so the game stands still by itself;
// it hears of it as a desktop game hears of losing the focus.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    BrowserFrames& f = *static_cast<BrowserFrames*>(arg);
    const bool visible = !event->hidden;
    if (visible != f.visible) {
        f.visible = visible;
        f.engine.input.Push(engine::FocusEvent{visible});
        // The animation frames stopped meanwhile: that time is no game time.
        f.lastMs = emscripten_get_now();
    }
    return EM_FALSE;
}

// The canvas's size in CSS pixels, which the page keeps at the window's.
glm::ivec2 CanvasSize() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

} // namespace

bool DisplayMissing() {
    return false;
}

int RunWindowed(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes,
                RunReplays& replays) {
    // Lives as long as the page: the loop below returns to the browser for good.
    auto* frames = new BrowserFrames{.engine = engine, .frameTimes = frameTimes, .replays = replays};
    const glm::ivec2 size = CanvasSize();
    std::string error;
    if (!frames->window.Open({.width = size.x, .height = size.y}, &error)) {
        std::fprintf(stderr, "frutty-duel: cannot draw on the page: %s\n", error.c_str());
        EM_ASM({ Module.setStatus&& Module.setStatus(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    engine.app.SetLinkOpener(engine::SdlLinkOpener::Open);
    frames->window.SetEventTap(
        [&replays](const engine::InputEvent& event) { replays.recorder.Collect(event); });
    engine.app.SetTextInputHandlers([frames] { frames->window.StartTextInput(); },
                                    [frames] { frames->window.StopTextInput(); });
    frames->renderer = std::make_unique<engine::Renderer>();
    frames->interface = std::make_unique<engine::UiRenderer>();
    engine::Renderer& renderer = *frames->renderer;
    engine::UiRenderer& interface = *frames->interface;
    renderer.SetLayeredOverlay([&engine, &interface](int width, int height, int64_t after, int64_t upTo) {
        interface.Render(engine.world, width, height, after, upTo);
    });
    renderer.SetGuiOverlay([&interface](const engine::Gui& gui, int width, int height) {
        interface.RenderGui(gui, width, height);
    });
    renderer.SetInterfaceTint([&engine, &interface](int width, int height, int64_t upTo) {
        return interface.TintUnder(engine.world, width, height, upTo);
    });
    engine.SetRenderer(&renderer);
    // A commit is on the page's file system only; the page copies it into
    // the browser's database and counts it saved once that is done.
    engine.store->SetCommittedHandler([] { EM_ASM(Module.storeCommitted && Module.storeCommitted()); });
    emscripten_set_visibilitychange_callback(frames, EM_FALSE, VisibilityChanged);
    frames->lastMs = emscripten_get_now();
    EM_ASM(Module.gameStarted && Module.gameStarted());
    // At the display's own rate; the game's target frame rate is the browser's to keep.
    emscripten_set_main_loop_arg(RunFrame, frames, 0, EM_TRUE);
    return 0;
}
