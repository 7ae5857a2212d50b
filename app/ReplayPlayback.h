#pragma once

#include "engine/replay/Replay.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

// Plays a replay file back: checks it whole, fills a data folder from its
// snapshot of the stored progress, and feeds the engine each recorded
// frame's input, screen size and time step in place of the live ones.
class ReplayPlayback {
public:
    // Nothing, with the reason in `error`, when the file cannot be read, is
    // damaged or cut short before its first frames, or was recorded by
    // another build of the game. A file its run did not close plays as far
    // as its whole blocks go, and says so on stderr.
    static std::unique_ptr<ReplayPlayback> Open(const std::string& path, std::string& error);
    // Removes the temporary data folder, if it made one.
    ~ReplayPlayback();
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    const engine::ReplayHeader& Header() const { return replay_.header; }

    // Fills `requested` (which must be empty or missing) or, when that is
    // empty, a fresh temporary folder with the recorded progress and files.
    // False, with the reason in `error`, when it cannot.
    bool PrepareFolder(const std::string& requested, std::string& error);
    const std::string& Folder() const { return folder_; }

    // Pushes the next recorded frame's events into the engine's input, sets
    // its screen size and gives its time step; false once every recorded
    // frame has been played.
    bool Next(engine::Engine& engine, float& delta);
    // The recorded time of the frames played so far, in seconds: the pace of a windowed replay.
    double RecordedSeconds() const { return recordedSeconds_; }
    size_t FramesLeft() const { return replay_.frames.size() - next_; }
    // The screen size of the first frame (zero for a replay without frames).
    glm::ivec2 FirstScreen() const {
        return replay_.frames.empty() ? glm::ivec2(0) : replay_.frames.front().screen;
    }

private:
    explicit ReplayPlayback(engine::Replay replay);

    engine::Replay replay_;
    size_t next_ = 0;
    double recordedSeconds_ = 0.0;
    std::string folder_;
    bool temporary_ = false;
};
