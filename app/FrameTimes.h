#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// The --frame-times file: one CSV line per frame with the frame's work in
// milliseconds (input handling to the end of the buffer swap, the pacing sleep
// left out), so hitches are found by scene and screen rather than guessed.
class FrameTimes {
public:
    FrameTimes() = default;
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // Writes the header; false when the file cannot be written.
    bool Open(const std::string& path);
    bool Enabled() const { return file_ != nullptr; }
    // Finishes the file (also done on destruction); false when any of it could not be written.
    bool Close();
    // Follows the game's screen requests ({"event":"screen"}) through the
    // trace, to know which screens are showing.
    void Observe(const nlohmann::json& event);
    // After a frame: its game time and the active scene are read from `engine` now.
    void Record(const engine::Engine& engine, double workMs);

private:
    std::FILE* file_ = nullptr;
    long frame_ = 0;
    std::vector<std::string> shown_;
    bool changed_ = false;
    std::string topmost_;
};
