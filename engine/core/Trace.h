#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Machine-readable event log: one JSON object per line, each with "t" (game
// seconds since launch), "event", the event's fields and "wall" (seconds since
// the process started, monotonic). Off unless a file is opened.
class Trace {
public:
    Trace();
    ~Trace();

    bool Open(const std::string& path);
    bool Enabled() const;
    // True once a line could not be written to the file (a full disk): the trace there is incomplete.
    bool Failed() const;
    // `fields` is an object; "t" and "event" are added in front, "wall" behind. Flushed per line
    // so a killed process leaves whole lines.
    void Emit(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Tests watch events as they happen (without "wall", which only the file carries).
    void SetListener(std::function<void(const nlohmann::json&)> listener) { listener_ = std::move(listener); }

private:
    struct File;
    std::unique_ptr<File> file_;
    std::function<double()> clock_;
    std::function<void(const nlohmann::json&)> listener_;
};

} // namespace engine
