#include "app/WindowMemory.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

WindowMemory::WindowMemory(const std::string& stateDirectory)
    : path_((fs::path(stateDirectory) / "window.json").string()) {
}

std::optional<engine::Window::Placement> WindowMemory::Load() const {
    std::ifstream file(path_);
    if (!file) {
        return std::nullopt;
    }
    const nlohmann::json kept = nlohmann::json::parse(file, nullptr, false);
    const auto integer = [&kept](const char* key) {
        return kept.contains(key) && kept[key].is_number_integer();
    };
    if (!kept.is_object() || !integer("x") || !integer("y") || !integer("width") || !integer("height") ||
        !kept.contains("fullscreen") || !kept["fullscreen"].is_boolean()) {
        engine::Log::Info("app: " + path_ + " does not read; the window opens at its default size");
        return std::nullopt;
    }
    // The size is checked against the display when the window opens.
    return engine::Window::Placement{.position = {kept["x"].get<int>(), kept["y"].get<int>()},
                                     .size = {kept["width"].get<int>(), kept["height"].get<int>()},
                                     .fullscreen = kept["fullscreen"].get<bool>()};
}

void WindowMemory::Save(const engine::Window::Placement& placement) const {
    if (!engine::EnsureDirectory(fs::path(path_).parent_path().string())) {
        return;
    }
    const nlohmann::json kept = {{"x", placement.position.x},
                                 {"y", placement.position.y},
                                 {"width", placement.size.x},
                                 {"height", placement.size.y},
                                 {"fullscreen", placement.fullscreen}};
    const std::string staged = path_ + ".new";
    {
        std::ofstream file(staged, std::ios::trunc);
        file << kept.dump() << '\n';
        if (!file.flush()) {
            engine::Log::Write("app: cannot keep the window's place in " + path_);
            return;
        }
    }
    std::error_code error;
    fs::rename(staged, path_, error);
    if (error) {
        engine::Log::Write("app: cannot keep the window's place in " + path_ + " (" + error.message() + ")");
    }
}
