/*
 * Records a run's time steps, screen sizes and input into any number of replay files, with one
 * output per file. Collect gathers events until Frame adds the step and screen, passes the whole
 * to each writer and starts afresh. The outputs are opened first, by StartFile and StartFlight,
 * because CloseBlocksAtSceneLoads subscribes to nothing while there are none. A write that fails
 * is logged and does not stop the game.
 */
#include "app/RunRecorder.h"

#include "app/GameVersion.h"
#include "app/PlayOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Takes the stored progress as it is at the moment of the call, so it has to run before the game
// changes any. `seed` is passed apart from the options because it may have been drawn from the
// clock.
engine::ReplayHeader RunRecorder::Header(const engine::Engine& engine, const LaunchOptions& options,
                                         uint64_t seed) {
    engine::ReplayHeader header{.gameVersion = GameVersion(),
                                .seed = seed,
                                .options = PlayOptions::Save(options),
                                .store = engine.store->Entries()};
    const std::string& folder = engine.app.DataDirectory();
    const std::string& name = engine.analytics.settings.remoteConfigFile;
    std::error_code error;
    // The remote config is copied too when there is one, so that a replay starts from the same
    // file. A missing file gives false here, not an exception.
    if (!folder.empty() && fs::is_regular_file(fs::path(folder) / name, error)) {
        std::ifstream file(fs::path(folder) / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        header.files[name] = bytes.str();
    }
    return header;
}

std::string RunRecorder::FlightFile(const std::string& folder, int number) {
    return (fs::path(folder) / ("last-" + std::to_string(number) + ".replay")).string();
}

RunRecorder::Output::~Output() {
    // The writer goes first, since its sink was made on the descriptor closed below.
    writer.reset();
    if (fd >= 0) {
        ::close(fd);
    }
}

RunRecorder::~RunRecorder() {
    // Finishing can fail as well, so failures are reported once more afterwards.
    for (auto& output : outputs_) {
        output->writer->Finish();
    }
    ReportFailures();
}

void RunRecorder::StartFlight(const std::string& folder, const engine::ReplayHeader& header) {
    std::error_code error;
    // Moves the oldest first: with three files, 2 becomes 3, replacing it, then 1 becomes 2, and 1
    // is free. The other way round, 1 would overwrite 2 before that had been moved.
    for (int number = FLIGHT_FILES - 1; number >= 1; --number) {
        const std::string from = FlightFile(folder, number);
        // Looks at the entry itself, so a link whose target is gone still counts and is moved
        // along.
        if (fs::exists(fs::symlink_status(from, error))) {
            fs::rename(from, FlightFile(folder, number + 1), error);
        }
    }
    const std::string path = FlightFile(folder, 1);
    // A failure is only logged, as this recording was not asked for; when StartFile fails, RunGame
    // stops.
    if (!Start(path, header)) {
        engine::Log::Write("replay: cannot write " + path + " (" + std::strerror(errno) +
                           "); the flight recorder keeps no replay of this run");
    }
}

bool RunRecorder::StartFile(const std::string& path, const engine::ReplayHeader& header) {
    return Start(path, header);
}

bool RunRecorder::Start(const std::string& path, const engine::ReplayHeader& header) {
    auto output = std::make_unique<Output>();
    output->path = path;
    output->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output->fd < 0) {
        return false;
    }
    // Straight to the system, a block at a time, so a killed run leaves whole blocks behind.
    output->writer =
        std::make_unique<engine::ReplayWriter>(header, engine::ReplayWriter::FileSink(output->fd));
    if (output->writer->Failed()) {
        // Dropping the Output closes its descriptor, so outputs_ holds only those that started
        // without a failure.
        return false;
    }
    outputs_.push_back(std::move(output));
    return true;
}

void RunRecorder::CloseBlocksAtSceneLoads(engine::SceneManager& scenes) {
    if (outputs_.empty()) {
        return;
    }
    // The callback keeps `this`, so the recorder must outlive the scene manager; RunGame declares
    // it before the engine for that order.
    scenes.SubscribeLoaded([this](const std::string&) {
        for (auto& output : outputs_) {
            output->writer->CloseBlock();
        }
        ReportFailures();
    });
}

void RunRecorder::Collect(const engine::InputEvent& event) {
    // Without an output, Frame returns before clearing the events, so they would pile up for the
    // whole run.
    if (!outputs_.empty()) {
        frame_.events.push_back(event);
    }
}

void RunRecorder::Frame(float delta, glm::ivec2 screen) {
    if (outputs_.empty()) {
        return;
    }
    frame_.delta = delta;
    frame_.screen = screen;
    for (auto& output : outputs_) {
        output->writer->Add(frame_);
    }
    // Cleared after the last writer has had the frame, so that no event is recorded twice.
    frame_.events.clear();
    ReportFailures();
}

void RunRecorder::ReportFailures() {
    for (auto& output : outputs_) {
        // The flag limits this to one log line per output, where a failed writer would otherwise
        // add one each frame.
        if (output->writer->Failed() && !output->reported) {
            output->reported = true;
            engine::Log::Write("replay: cannot write " + output->path + " (" + std::strerror(errno) +
                               "); the recording there stops and the game plays on");
        }
    }
}
