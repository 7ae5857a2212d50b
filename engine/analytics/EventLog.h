#pragma once

#include <string>

namespace engine {

// An append-only file of text lines (JSON lines) that a crash never leaves
// with a torn line: each line goes out in one write of the whole line and
// its newline, a write that falls short is cut back off, and a torn tail left
// by a power cut (the only way one can remain) is cut off when the file is
// opened again.
class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Opens or creates the file for appending; false (with a log line) when it cannot.
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // Appends `line` (which must hold no newline) and a newline; false when
    // the line could not be written whole, in which case none of it stays.
    bool Append(const std::string& line);

private:
    void CutTornTail();

    int fd_ = -1;
    std::string path_;
};

} // namespace engine
