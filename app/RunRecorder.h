#pragma once

#include "app/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/replay/Replay.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ReplayWriter;
class SceneManager;
} // namespace engine

// Records the run into replay files: the flight recorder's in the save
// folder, which keeps the last three runs, and the --record file. It takes
// the platform's events as the window delivers them and each frame's time
// step and screen size as the loop feeds them to the engine.
class RunRecorder {
public:
    static constexpr int FLIGHT_FILES = 3;
    // The flight recorder's file `number` (1 the newest) in `folder`.
    static std::string FlightFile(const std::string& folder, int number);

    // What the run starts from, read from the engine before any game code
    // runs: this build, the seed, the options that change play, every stored
    // value and the remote configuration file.
    static engine::ReplayHeader Header(const engine::Engine& engine, const LaunchOptions& options,
                                       uint64_t seed);

    RunRecorder() = default;
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Moves the flight files of `folder` one place on (the oldest goes) and
    // starts last-1 there. A folder that cannot take it costs one log line
    // and no recording there, never the game.
    void StartFlight(const std::string& folder, const engine::ReplayHeader& header);
    // False when `path` cannot be written.
    bool StartFile(const std::string& path, const engine::ReplayHeader& header);

    // Also writes out the frames so far at every scene load, so that the
    // file of a run that dies holds it up to its latest scene at the least.
    // The recorder must outlive `scenes`.
    void CloseBlocksAtSceneLoads(engine::SceneManager& scenes);

    // An event of the platform, for the next frame.
    void Collect(const engine::InputEvent& event);
    // The frame the loop is about to run, with the events collected since the last one.
    void Frame(float delta, glm::ivec2 screen);

private:
    struct Output {
        std::string path;
        int fd = -1;
        std::unique_ptr<engine::ReplayWriter> writer;
        bool reported = false;
        ~Output();
    };
    // Takes `fd` (open for writing `path`) whatever happens.
    bool Start(const std::string& path, int fd, const engine::ReplayHeader& header);
    void ReportFailures();

    std::vector<std::unique_ptr<Output>> outputs_;
    engine::ReplayFrame frame_;
};
