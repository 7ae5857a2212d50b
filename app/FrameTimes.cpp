#include "app/FrameTimes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>

FrameTimes::~FrameTimes() {
    Close();
}

bool FrameTimes::Close() {
    if (!file_) {
        return true;
    }
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed;
}

bool FrameTimes::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        return false;
    }
    std::fputs("frame,game_time,work_ms,scene,screen\n", file_);
    return true;
}

void FrameTimes::Observe(const nlohmann::json& event) {
    const std::string kind = event.value("event", "");
    if (kind == "scene") {
        // A scene's screens go with it.
        shown_.clear();
    } else if (kind == "screen") {
        const std::string name = event.value("name", "");
        // Removed before it is added again, so a name is listed once and the latest shown is last:
        // with A, B showing, showing A gives B, A.
        std::erase(shown_, name);
        if (event.value("shown", false)) {
            shown_.push_back(name);
        }
    }
    changed_ = true;
}

namespace {

// Of the screens showing, the one drawn last: a scene's objects are made in
// drawing order. Runs only when the screens change.
std::string Topmost(const engine::Engine& engine, const std::vector<std::string>& shown) {
    // The latest screen shown stands in when no component's object bears a listed name. In the
    // loop a later match replaces an earlier one.
    std::string topmost = shown.empty() ? std::string() : shown.back();
    for (const engine::Component* part : engine.world.FindAll<engine::Component>(true)) {
        const std::string& name = part->Object().Name();
        if (std::find(shown.begin(), shown.end(), name) != shown.end()) {
            topmost = name;
        }
    }
    return topmost;
}

} // namespace

void FrameTimes::Record(const engine::Engine& engine, double workMs) {
    if (!file_) {
        return;
    }
    if (changed_) {
        changed_ = false;
        topmost_ = Topmost(engine, shown_);
    }
    std::fprintf(file_, "%ld,%.4f,%.3f,%s,%s\n", frame_++, engine.time.UnscaledNow(), workMs,
                 engine.scenes.ActiveScene().c_str(), topmost_.c_str());
}
