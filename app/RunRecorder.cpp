#include "app/RunRecorder.h"

#include "app/GameVersion.h"
#include "app/PlayOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/SceneManager.h"
#include "engine/replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

engine::ReplayHeader RunRecorder::Header(const engine::Engine& engine, const LaunchOptions& options,
                                         uint64_t seed) {
    engine::ReplayHeader header{.gameVersion = GameVersion(),
                                .seed = seed,
                                .options = PlayOptions::Save(options),
                                .store = engine.store->Entries()};
    const std::string& folder = engine.app.DataDirectory();
    const std::string& name = engine.analytics.settings.remoteConfigFile;
    // As the game reads it: a file it refuses is one the replay goes without too.
    std::string error;
    if (!folder.empty()) {
        if (std::optional<std::string> bytes =
                engine::SafeFile::Read((fs::path(folder) / name).string(),
                                       engine::AnalyticsClient::MAX_REMOTE_CONFIG_BYTES, error)) {
            header.files[name] = std::move(*bytes);
        }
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
    for (int number = FLIGHT_FILES - 1; number >= 1; --number) {
        const std::string from = FlightFile(folder, number);
        if (fs::exists(fs::symlink_status(from, error))) {
            fs::rename(from, FlightFile(folder, number + 1), error);
        }
    }
    const std::string path = FlightFile(folder, 1);
    // The save folder's own file: never written through a link or into a FIFO.
    std::string why;
    const int fd =
        engine::SafeFile::Open(path, O_WRONLY | O_CREAT | O_TRUNC, engine::SafeFile::Links::REFUSE, why);
    if (fd < 0 || !Start(path, fd, header)) {
        engine::Log::Write("replay: cannot write " + path + " (" +
                           (fd < 0 ? "it " + why : std::string(std::strerror(errno))) +
                           "); the flight recorder keeps no replay of this run");
    }
}

bool RunRecorder::StartFile(const std::string& path, const engine::ReplayHeader& header) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && Start(path, fd, header);
}

bool RunRecorder::Start(const std::string& path, int fd, const engine::ReplayHeader& header) {
    auto output = std::make_unique<Output>();
    output->path = path;
    output->fd = fd;
    // Straight to the system, a block at a time, so a killed run leaves whole blocks behind.
    output->writer =
        std::make_unique<engine::ReplayWriter>(header, engine::ReplayWriter::FileSink(output->fd));
    if (output->writer->Failed()) {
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
