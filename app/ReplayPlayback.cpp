#include "app/ReplayPlayback.h"

#include "app/GameVersion.h"
#include "engine/core/Engine.h"
#include "engine/replay/ReplayReader.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::unique_ptr<ReplayPlayback> ReplayPlayback::Open(const std::string& path, std::string& error) {
    // The build is checked before any frame is unpacked.
    auto sameBuild = [](const engine::ReplayHeader& header, std::string& why) {
        if (header.gameVersion == GameVersion()) {
            return true;
        }
        constexpr size_t SHOWN = 40;
        why = "recorded by Frutty Duel " + header.gameVersion.substr(0, SHOWN) +
              (header.gameVersion.size() > SHOWN ? "..." : "") + "; this is " + GameVersion() +
              ", which may play it differently";
        return false;
    };
    std::optional<engine::Replay> replay = engine::ReplayReader::Load(path, error, sameBuild);
    if (!replay) {
        return nullptr;
    }
    if (!replay->closed) {
        double seconds = 0.0;
        for (const engine::ReplayFrame& frame : replay->frames) {
            seconds += frame.delta;
        }
        std::fprintf(stderr,
                     "frutty-duel: %s ends early (the run stopped without closing it); playing its first %zu "
                     "frames (%.1f s)\n",
                     path.c_str(), replay->frames.size(), seconds);
    }
    return std::unique_ptr<ReplayPlayback>(new ReplayPlayback(std::move(*replay)));
}

ReplayPlayback::ReplayPlayback(engine::Replay replay) : replay_(std::move(replay)) {
}

ReplayPlayback::~ReplayPlayback() {
    if (temporary_) {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

bool ReplayPlayback::PrepareFolder(const std::string& requested, std::string& error) {
    std::error_code code;
    if (requested.empty()) {
        folder_ = engine::ScratchFolder::Make("frutty-replay");
        if (folder_.empty()) {
            error = "cannot make a temporary data folder";
            return false;
        }
        temporary_ = true;
    } else {
        // Whatever is there already would play a different run.
        if (fs::exists(requested, code) && !fs::is_empty(requested, code)) {
            error = "the data folder of a replay must be empty; " + requested + " is not";
            return false;
        }
        folder_ = requested;
    }
    // The store is closed again before the game opens it.
    {
        engine::SettingsStore store(folder_);
        store.Restore(replay_.header.store);
        if (store.SavingBlocked()) {
            error = "cannot write the recorded progress into " + folder_;
            return false;
        }
    }
    for (const auto& [name, bytes] : replay_.header.files) {
        // Names are plain file names; anything else is not a file the game wrote.
        if (fs::path(name).filename() != name) {
            error = "the replay names a file outside its data folder";
            return false;
        }
        std::ofstream file(fs::path(folder_) / name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = "cannot write " + name + " into " + folder_;
            return false;
        }
    }
    return true;
}

bool ReplayPlayback::Next(engine::Engine& engine, float& delta) {
    if (next_ >= replay_.frames.size()) {
        return false;
    }
    // The position moves on before the frame is run, so FramesLeft no longer counts it: with three
    // frames recorded, it gives 2 after the first call.
    const engine::ReplayFrame& frame = replay_.frames[next_++];
    // The events have to be in the input before the caller runs engine.Frame, or they would act
    // one frame later than recorded.
    for (const engine::InputEvent& event : frame.events) {
        engine.input.Push(event);
    }
    engine.SetScreenSize(frame.screen.x, frame.screen.y);
    delta = frame.delta;
    recordedSeconds_ += frame.delta;
    return true;
}
