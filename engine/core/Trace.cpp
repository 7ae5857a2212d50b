#include "engine/core/Trace.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessClock.h"

#include <cmath>
#include <cstdio>

namespace engine {

struct Trace::File {
    std::FILE* handle = nullptr;
    bool failed = false;
    ~File() {
        if (handle) {
            std::fclose(handle);
        }
    }
};

Trace::Trace() = default;
Trace::~Trace() = default;

bool Trace::Open(const std::string& path) {
    auto file = std::make_unique<File>();
    file->handle = std::fopen(path.c_str(), "w");
    if (!file->handle) {
        Log::Write("trace: cannot write " + path);
        return false;
    }
    file_ = std::move(file);
    return true;
}

bool Trace::Failed() const {
    return file_ && file_->failed;
}

bool Trace::Enabled() const {
    return file_ != nullptr || listener_ != nullptr;
}

void Trace::Emit(const std::string& event, const nlohmann::json& fields) {
    if (!Enabled()) {
        return;
    }
    nlohmann::ordered_json line;
    line["t"] = clock_ ? std::round(clock_() * 1e4) / 1e4 : 0.0;
    line["event"] = event;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        line[it.key()] = it.value();
    }
    // The listener gets the event as the game made it; the wall clock is for the file's reader.
    const nlohmann::json made = listener_ ? nlohmann::json(line) : nlohmann::json();
    if (file_) {
        // Last, so lines still read "event" followed by the event's own fields.
        line["wall"] = std::round(ProcessClock::Seconds() * 1e4) / 1e4;
        std::string text = line.dump();
        const bool written = std::fprintf(file_->handle, "%s\n", text.c_str()) >= 0;
        file_->failed = std::fflush(file_->handle) != 0 || !written || file_->failed;
    }
    if (listener_) {
        listener_(made);
    }
}

} // namespace engine
