// The browser's loop: the same frames as the desktop window's, each run from
// the page's animation frame instead of a loop that sleeps, which a page's
// main thread must never do.
#include "app/FrameTimes.h"
#include "app/GameDrawing.h"
#include "app/RunReplays.h"
#include "app/WindowedLoop.h"
#include "engine/app/BrowserPage.h"
#include "engine/app/SdlLinkOpener.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::BrowserPage;

// The part of a frame that ahead-of-use compiles may fill.
constexpr double WARM_UP_UNTIL_MS = 10.0;

// Whole microseconds, as the desktop measures its steps.
float StepSeconds(double fromMs, double toMs) {
    const double microseconds = std::floor((toMs - fromMs) * 1000.0);
    return std::min(static_cast<float>(std::max(microseconds, 0.0) / 1e6), engine::Time::MAX_FRAME_DELTA);
}

// What the frames use; it lives as long as the page.
struct BrowserFrames {
    engine::Engine& engine;
    FrameTimes& frameTimes;
    RunReplays& replays;
    engine::Window window;
    std::unique_ptr<GameDrawing> drawing; // once the window's GL context is there
    double lastMs = 0.0;

    void Run() {
        const double startMs = BrowserPage::NowMs();
        window.PumpEvents(engine.input);
        const float delta = StepSeconds(lastMs, startMs);
        lastMs = startMs;
        const glm::ivec2 size = window.DrawableSize();
        engine.SetScreenSize(size.x, size.y);
        replays.recorder.Frame(delta, {engine.ScreenWidth(), engine.ScreenHeight()});
        engine.Frame(delta);
        drawing->WarmUp([startMs] { return WARM_UP_UNTIL_MS - (BrowserPage::NowMs() - startMs); });
        frameTimes.Record(engine, BrowserPage::NowMs() - startMs);
        replays.presented.AfterFrame(engine);
        if (engine.app.QuitRequested()) {
            // The page keeps the last frame; the store is already saved.
            BrowserPage::StopAnimationFrames();
            BrowserPage::Tell("gameEnded");
        }
    }

    // A hidden tab gets no animation frames, so the game stands still by
    // itself; it hears of it as a desktop game hears of losing the focus.
    void VisibilityChanged(bool visible) {
        engine.input.Push(engine::FocusEvent{visible});
        // The frames stopped meanwhile: that time is no game time.
        lastMs = BrowserPage::NowMs();
    }
};

} // namespace

bool DisplayMissing() {
    return false;
}

int RunWindowed(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes,
                RunReplays& replays, const std::string&) {
    // The page's own: the loop below hands the page back to the browser for good.
    auto* frames = new BrowserFrames{.engine = engine, .frameTimes = frameTimes, .replays = replays};
    const glm::ivec2 size = BrowserPage::CanvasSize();
    std::string error;
    if (!frames->window.Open({.width = size.x, .height = size.y}, &error)) {
        const std::string message = "Frutty Duel cannot draw on this page: " + error;
        BrowserPage::ShowStatus(message.c_str());
        delete frames;
        return 1;
    }
    // As on the desktop: a player's game waits while the tab is hidden, a scripted run goes on.
    engine.app.SetHoldWithoutFocus(!options.autoplay && options.seconds == 0 && options.levels == 0);
    engine.app.SetLinkOpener(engine::SdlLinkOpener::Open);
    frames->window.SetEventTap(
        [&replays](const engine::InputEvent& event) { replays.recorder.Collect(event); });
    engine.app.SetTextInputHandlers([frames] { frames->window.StartTextInput(); },
                                    [frames] { frames->window.StopTextInput(); });
    frames->drawing = std::make_unique<GameDrawing>(engine);
    // A commit is on the page's file system only; the page copies it into
    // the browser's database and counts it saved once that is done.
    engine.store->SetCommittedHandler([] { BrowserPage::Tell("storeCommitted"); });
    BrowserPage::OnVisibility([frames](bool visible) { frames->VisibilityChanged(visible); });
    frames->lastMs = BrowserPage::NowMs();
    BrowserPage::Tell("gameStarted");
    BrowserPage::RunEachAnimationFrame([frames] { frames->Run(); });
}
