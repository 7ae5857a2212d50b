#include "app/WindowedLoop.h"

#include "app/FrameTimes.h"
#include "app/GameDrawing.h"
#include "app/RunReplays.h"
#include "app/StartupError.h"
#include "app/StopSignals.h"
#include "app/WindowMemory.h"
#include "content/ui/LogoArt.h"
#include "engine/app/SdlClipboard.h"
#include "engine/app/SdlLinkOpener.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The launcher icons are the same painting at 64 to 512 pixels; desktops scale this one.
constexpr int WINDOW_ICON_SIZE = 128;

// The part of a frame's work, up to its buffer swap, that ahead-of-use
// compiles may fill; the swap's own wait for the rasteriser follows it.
constexpr double WARM_UP_UNTIL_MS = 10.0;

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

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool DisplayMissing() {
    return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER");
}

int RunWindowed(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes,
                RunReplays& replays, const std::string& stateDirectory) {
    // A replay opens the window it was recorded in and leaves the player's alone.
    const WindowMemory memory(stateDirectory);
    const std::optional<engine::Window::Placement> kept = replays.playback ? std::nullopt : memory.Load();
    engine::Window::Options opening{.width = options.windowWidth,
                                    .height = options.windowHeight,
                                    .fullscreen = options.fullscreen,
                                    // A headless run's frames replayed may be larger than any display.
                                    .fitDisplay = !replays.playback || replays.windowedTrace,
                                    .icon = content::MakeLogoSprite(WINDOW_ICON_SIZE)};
    if (kept) {
        opening.position = kept->position;
        if (!options.windowGiven) {
            opening.width = kept->size.x;
            opening.height = kept->size.y;
            opening.fullscreen = opening.fullscreen || kept->fullscreen;
        }
    } else if (!options.windowGiven && !replays.playback) {
        opening.width = 0;
        opening.height = 0;
    }
    engine::Window window;
    std::string error;
    if (!window.Open(opening, &error)) {
        return ReportStartupError("cannot open a window: " + error, true, "(--headless runs without one)");
    }
    ReplayPlayback* playback = replays.playback.get();
    // A replay opens no links (the run it plays did), keeps a clipboard of
    // its own and records nothing.
    if (!playback) {
        engine.app.SetLinkOpener(engine::SdlLinkOpener::Open);
        engine.app.SetClipboard(engine::SdlClipboard::Read, engine::SdlClipboard::Write);
        window.SetEventTap([&replays](const engine::InputEvent& event) { replays.recorder.Collect(event); });
    }
    engine.app.SetTextInputHandlers([&window] { window.StartTextInput(); },
                                    [&window] { window.StopTextInput(); });

    GameDrawing drawing(engine);
    engine::Renderer& renderer = drawing.GetRenderer();

    // Where the live input of a replay goes, to be dropped every frame.
    engine::Input ignored;
    const auto replayStart = Clock::now();
    auto last = replayStart;
    int exitCode = 0;
    // Closing the window (or SIGTERM and SIGINT, which SDL turns into a quit
    // event) still draws one last frame, so that --screenshot without
    // --seconds has a picture of how the game ended.
    for (bool open = true; open;) {
        const auto frameStart = Clock::now();
        open = window.PumpEvents(playback ? ignored : engine.input);
        ignored.BeginFrame();
        ignored.EndFrame();
        float delta = 0.0f;
        if (!playback) {
            // In whole microseconds: the clock's noise below them would cost a
            // replay a byte a frame and means nothing to the game.
            const auto step = std::chrono::duration_cast<std::chrono::microseconds>(frameStart - last);
            delta = std::min(static_cast<float>(static_cast<double>(step.count()) / 1e6),
                             engine::Time::MAX_FRAME_DELTA);
            last = frameStart;
            const glm::ivec2 size = window.DrawableSize();
            engine.SetScreenSize(size.x, size.y);
        } else if (!playback->Next(engine, delta)) {
            break;
        }
        replays.recorder.Frame(delta, {engine.ScreenWidth(), engine.ScreenHeight()});
        engine.Frame(delta);

        // A quit (the window closed, --levels reached, the player's) ends the
        // run as its seconds do, and so does the end of a replay.
        const bool lastFrame = !open || engine.app.QuitRequested() || StopSignals::Received() ||
                               (options.seconds > 0 && engine.time.UnscaledNow() >= options.seconds) ||
                               (playback && playback->FramesLeft() == 0);
        if (lastFrame && !options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "frutty-duel: could not write the screenshot %s\n",
                         options.screenshot.c_str());
            exitCode = 1;
        }
        // Compiles ahead what the first appearance of a widget, and the first
        // frame with 3D in it, would stall on.
        const auto warmBudget = [&frameStart] {
            return WARM_UP_UNTIL_MS -
                   std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        };
        drawing.WarmUp(warmBudget);
        window.Present();
        frameTimes.Record(engine,
                          std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        if (replays.windowedTrace) {
            replays.presented.AfterFrame(engine);
        }
        if (lastFrame) {
            break;
        }
        if (playback) {
            std::this_thread::sleep_until(replayStart +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(playback->RecordedSeconds())));
        } else {
            WaitForFrameBudget(frameStart, engine.time.TargetFrameRate());
        }
    }
    engine.app.SetTextInputHandlers(nullptr, nullptr);
    if (!playback) {
        memory.Save(window.GetPlacement());
    }
    return exitCode;
}
