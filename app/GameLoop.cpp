#include "app/GameLoop.h"

#include "app/FrameTimes.h"
#include "app/GameVersion.h"
#include "app/PlayOptions.h"
#include "app/RunReplays.h"
#include "app/SoundDump.h"
#include "app/StartupError.h"
#include "app/StateFolder.h"
#include "app/StopSignals.h"
#include "app/WindowedLoop.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/InstanceLock.h"
#include "game/data/Tuning.h"
#include "game/data/Var.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr float HEADLESS_STEP = 1.0f / 60.0f;

// Headless: the same game on a fixed step (or a replay's recorded steps), as
// fast as the machine goes.
int RunHeadless(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes,
                RunReplays& replays) {
    using Clock = std::chrono::steady_clock;
    engine.SetScreenSize(1080, 1920);
    const long frames = options.seconds > 0 && !replays.playback
                            ? static_cast<long>(options.seconds / HEADLESS_STEP + 0.5)
                            : -1;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        const auto start = Clock::now();
        float delta = HEADLESS_STEP;
        if (replays.playback && !replays.playback->Next(engine, delta)) {
            break;
        }
        replays.recorder.Frame(delta, {engine.ScreenWidth(), engine.ScreenHeight()});
        engine.Frame(delta);
        frameTimes.Record(engine, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (replays.windowedTrace) {
            replays.presented.AfterFrame(engine);
        }
        if (engine.app.QuitRequested() || StopSignals::Received()) {
            break;
        }
    }
    return 0;
}

// What the frames of a run use. On the heap: the browser's loop goes on
// running them after RunGame has handed the page back to the browser.
struct GameRun {
    // First, so that a replay's temporary data folder outlives the engine using it.
    RunReplays replays;
    std::unique_ptr<engine::InstanceLock> lock;
    std::unique_ptr<engine::Engine> engine;
    FrameTimes frameTimes;
};

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Takes the seed, the options and the data folder from the replay file, and
// fills the folder with the recorded progress. False (with a message) when
// the file cannot be played.
bool PrepareReplay(LaunchOptions& options, RunReplays& replays) {
    std::string error;
    replays.playback = ReplayPlayback::Open(options.replay, error);
    const bool headlessReplay = options.headless;
    if (replays.playback && !PlayOptions::Load(replays.playback->Header().options, options)) {
        error = "damaged (its options do not read)";
        replays.playback.reset();
    }
    if (replays.playback) {
        replays.windowedTrace = !options.headless;
        if (options.headless && !headlessReplay) {
            // A headless run lays out and draws 1080x1920 frames; a window
            // shows those whole only at that size, whatever the display holds.
            options.windowWidth = replays.playback->FirstScreen().x;
            options.windowHeight = replays.playback->FirstScreen().y;
        }
        options.headless = headlessReplay;
        options.seed = replays.playback->Header().seed;
        options.seedGiven = true;
        if (replays.playback->PrepareFolder(options.dataDirectory, error)) {
            options.dataDirectory = replays.playback->Folder();
            return true;
        }
    }
    std::fprintf(stderr, "frutty-duel: cannot replay %s: %s\n", options.replay.c_str(), error.c_str());
    return false;
}

// A replay that the game ends before its recording did is played differently
// from how it was recorded: say so rather than let it pass as the same run.
int CheckReplayEnd(const engine::Engine& engine, const RunReplays& replays, int exitCode) {
    if (exitCode == 0 && replays.playback && engine.app.QuitRequested() &&
        replays.playback->FramesLeft() > 0) {
        std::fprintf(stderr,
                     "frutty-duel: the game ended the replay %zu frames before its recording did; it "
                     "played differently\n",
                     replays.playback->FramesLeft());
        return 1;
    }
    return exitCode;
}

// The files the run was asked to write are complete, or the run says which
// is not and fails: a script must not take a cut-off trace for a whole one.
int FinishOutputs(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes,
                  int exitCode) {
    const std::pair<bool, const std::string*> outputs[] = {
        {engine.trace.Failed(), &options.trace},
        {!frameTimes.Close(), &options.frameTimes},
        {!engine.audio.StopRecording(), &options.audioOut},
    };
    for (const auto& [failed, path] : outputs) {
        if (failed) {
            std::fprintf(stderr, "frutty-duel: could not write all of %s\n", path->c_str());
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
    }
    return exitCode;
}

} // namespace

int RunGame(const LaunchOptions& commandLine) {
    if (!commandLine.dumpSounds.empty()) {
        // Nothing is played or saved: no sound device, no save folder.
        engine::Engine engine({.audio = engine::Audio::Output::NONE});
        content::RegisterGameContent(engine);
        return DumpSounds(engine.resources, commandLine.dumpSounds);
    }
    LaunchOptions options = commandLine;
    auto run = std::make_unique<GameRun>();
    RunReplays& replays = run->replays;
    replays.windowedTrace = !options.headless;
    if (!options.replay.empty() && !PrepareReplay(options, replays)) {
        return 2;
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
    run->lock = std::make_unique<engine::InstanceLock>(dataDirectory);
    const engine::InstanceLock& lock = *run->lock;
    if (lock.GetState() == engine::InstanceLock::State::TAKEN) {
        return ReportStartupError(
            "another Frutty Duel is already running on the save folder " + dataDirectory, !options.headless);
    }
    if (lock.GetState() == engine::InstanceLock::State::BROKEN) {
        return ReportStartupError(
            "cannot lock the save folder, so two copies could lose each other's progress: " + lock.Problem() +
                "; remove it and start again",
            !options.headless);
    }
    const std::string stateDirectory = StateFolder::Choose(options.dataDirectory);
    StateFolder::MoveOldFiles(dataDirectory, stateDirectory);
    const uint64_t seed = options.seedGiven ? options.seed : SeedFromClock();
    run->engine = std::make_unique<engine::Engine>(engine::Engine::Config{
        .dataDirectory = dataDirectory,
        .stateDirectory = stateDirectory,
        .seed = seed,
        .audio = options.headless ? engine::Audio::Output::LOOPBACK : engine::Audio::Output::SPEAKERS,
        .cacheDirectory = engine::DefaultCacheDirectory()});
    engine::Engine& engine = *run->engine;
    engine.app.SetVersion(GameVersion());
    if (const char* link = std::getenv("FRUTTY_PRIVACY_LINK"); link && *link) {
        game::Var::privacyLink = link;
    }
    // Before any game code reads them; the command line or the replay checked them.
    std::string why;
    if (std::optional<game::Tuning> tuning =
            game::Tuning::Parse(options.tuning.empty() ? "{}" : options.tuning, why)) {
        tuning->Apply();
    }
    if (!options.trace.empty() && !engine.trace.Open(options.trace)) {
        std::fprintf(stderr, "frutty-duel: cannot write the trace to %s\n", options.trace.c_str());
        return 2;
    }
    FrameTimes& frameTimes = run->frameTimes;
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
    if (!replays.playback) {
        // Before any game code runs, so the snapshot is the progress the run starts from.
        const engine::ReplayHeader header = RunRecorder::Header(engine, options, seed);
        if (!options.record.empty() && !replays.recorder.StartFile(options.record, header)) {
            std::fprintf(stderr, "frutty-duel: cannot write the replay to %s\n", options.record.c_str());
            return 2;
        }
        replays.recorder.StartFlight(stateDirectory, header);
        replays.recorder.CloseBlocksAtSceneLoads(engine.scenes);
    }

    content::RegisterGameContent(engine);
    if (options.fps) {
        content::AddFpsOverlay(engine);
    }
    if (options.autoplay) {
        content::AddAutoPlayer(engine, seed, options.autoplaySkill);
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
    // A player's window waits for the player; a run a script times goes on.
    // A replay, in a window or not, decides from the recorded run's mode and
    // options, and so holds where that run did.
    engine.app.SetHoldWithoutFocus(replays.windowedTrace && !options.autoplay && options.seconds == 0 &&
                                   options.levels == 0);
    content::Boot(engine);

    const int exitCode = options.headless ? RunHeadless(engine, options, frameTimes, replays)
                                          : RunWindowed(engine, options, frameTimes, replays, stateDirectory);
    return FinishOutputs(engine, options, frameTimes, CheckReplayEnd(engine, replays, exitCode));
}
