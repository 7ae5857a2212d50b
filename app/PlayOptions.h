#pragma once

#include "app/CommandLine.h"

#include <string>
#include <vector>

// The command line's options that change what the game plays, as a replay
// keeps them: a replay runs with these as they were recorded. An option that
// changes play is one line in PlayOptions.cpp.
class PlayOptions {
public:
    // A JSON object, one key per option.
    static std::string Save(const LaunchOptions& options);
    // Sets the options named in `saved`; false when it is not what Save wrote.
    static bool Load(const std::string& saved, LaunchOptions& options);
    // The names of the options set away from their defaults, the window mode
    // (--headless) aside: a replay chooses that itself.
    static std::vector<std::string> Given(const LaunchOptions& options);
};
