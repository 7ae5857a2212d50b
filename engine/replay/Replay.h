#pragma once

#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What a run started from: with the same build, seed, options and stored
// progress, and the same frames fed in, the game plays the same run again.
struct ReplayHeader {
    std::string gameVersion;
    uint64_t seed = 0;
    std::string options; // a JSON object of the options that change play, as the app names them
    std::vector<SettingsStore::Entry> store;
    // Other files of the save folder that the game reads, by name, with their bytes.
    std::map<std::string, std::string> files;
    bool operator==(const ReplayHeader&) const = default;
};

// One frame as the loop fed it to the engine: its time step, the screen size
// it laid out against and the platform's input events that came before it.
struct ReplayFrame {
    float delta = 0.0f;
    glm::ivec2 screen{0};
    std::vector<InputEvent> events;
    bool operator==(const ReplayFrame&) const = default;
};

// A whole recording, as read back.
struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    // False when the file ends without its end mark (the run died or was
    // killed): `frames` are then those of its whole blocks, the run's first.
    bool closed = true;
};

} // namespace engine
