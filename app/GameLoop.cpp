#include "app/GameLoop.h"

#include "app/FrameTimes.h"
#include "app/SoundDump.h"
#include "app/StopSignals.h"
#include "app/WindowedLoop.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/InstanceLock.h"
#include "game/data/Var.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr float HEADLESS_STEP = 1.0f / 60.0f;

// Headless: the same game on a fixed step, as fast as the machine goes.
int RunHeadless(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes) {
    using Clock = std::chrono::steady_clock;
    engine.SetScreenSize(1080, 1920);
    const long frames = options.seconds > 0 ? static_cast<long>(options.seconds / HEADLESS_STEP + 0.5) : -1;
    StopSignals::Install();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        const auto start = Clock::now();
        engine.Frame(HEADLESS_STEP);
        frameTimes.Record(engine, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (engine.app.QuitRequested() || StopSignals::Received()) {
            break;
        }
    }
    return 0;
}

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

int RunGame(const LaunchOptions& options) {
    if (!options.dumpSounds.empty()) {
        // Nothing is played or saved: no sound device, no save folder.
        engine::Engine engine({.audio = engine::Audio::Output::NONE});
        content::RegisterGameContent(engine);
        return DumpSounds(engine.resources, options.dumpSounds);
    }
    if (!options.headless && DisplayMissing()) {
        std::fprintf(stderr,
                     "frutty-duel: no display to show the window on (DISPLAY is not set); run it on a "
                     "desktop, under xvfb-run, or with --headless\n");
        return 1;
    }
    const std::string dataDirectory =
        options.dataDirectory.empty() ? engine::DefaultDataDirectory() : options.dataDirectory;
    // An unwritable folder still plays: the store keeps the progress in
    // memory and says so. A folder another copy of the game uses does not.
    const engine::InstanceLock lock(dataDirectory);
    if (lock.GetState() == engine::InstanceLock::State::TAKEN) {
        std::fprintf(stderr, "frutty-duel: another Frutty Duel is already running on the save folder %s\n",
                     dataDirectory.c_str());
        return 1;
    }
    engine::Engine engine(
        {.dataDirectory = dataDirectory,
         .seed = options.seedGiven ? options.seed : SeedFromClock(),
         .audio = options.headless ? engine::Audio::Output::LOOPBACK : engine::Audio::Output::SPEAKERS});
    if (const char* link = std::getenv("FRUTTY_PRIVACY_LINK"); link && *link) {
        game::Var::privacyLink = link;
    }
    if (!options.trace.empty() && !engine.trace.Open(options.trace)) {
        std::fprintf(stderr, "frutty-duel: cannot write the trace to %s\n", options.trace.c_str());
        return 2;
    }
    FrameTimes frameTimes;
    if (!options.frameTimes.empty() && !frameTimes.Open(options.frameTimes)) {
        std::fprintf(stderr, "frutty-duel: cannot write the frame times to %s\n", options.frameTimes.c_str());
        return 2;
    }
    if (frameTimes.Enabled()) {
        engine.trace.SetListener([&frameTimes](const nlohmann::json& event) { frameTimes.Observe(event); });
    }
    if (!options.audioOut.empty() && !engine.audio.Record(options.audioOut)) {
        std::fprintf(stderr, "frutty-duel: cannot write the sound to %s\n", options.audioOut.c_str());
        return 2;
    }

    content::RegisterGameContent(engine);
    if (options.fps) {
        content::AddFpsOverlay(engine);
    }
    if (options.autoplay) {
        content::AddAutoPlayer(engine, options.seedGiven ? options.seed : SeedFromClock(),
                               options.autoplaySkill);
    }
    if (options.levels > 0) {
        // Every finished level reloads the main scene; the first load is the first level.
        auto mainLoads = std::make_shared<int>(0);
        engine.scenes.SubscribeLoaded([&engine, mainLoads, limit = options.levels](const std::string& scene) {
            if (scene == "MainScene" && ++*mainLoads > limit) {
                engine.app.Quit();
            }
        });
    }
    content::Boot(engine);

    return options.headless ? RunHeadless(engine, options, frameTimes)
                            : RunWindowed(engine, options, frameTimes);
}
