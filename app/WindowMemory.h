#pragma once

#include "engine/app/Window.h"

#include <optional>
#include <string>

// The window's size, place and full-screen choice, kept across starts in
// window.json in the state folder: a preference of this desktop, apart from
// the player's progress, which replays record and compare.
class WindowMemory {
public:
    explicit WindowMemory(const std::string& stateDirectory);

    // None when nothing was kept or the file does not read.
    std::optional<engine::Window::Placement> Load() const;
    // Replaces the file whole, so that a crash leaves the old one or the new.
    void Save(const engine::Window::Placement& placement) const;

private:
    std::string path_;
};
