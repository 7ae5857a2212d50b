#pragma once

#include "app/CommandLine.h"

#include <string>
#include <vector>

// The command line's options that change what the game plays, as a replay
// keeps them: a replay runs with these as they were recorded. An option that
// changes play is one line in PlayOptions.cpp.
class PlayOptions {
public:
    // The ranges the command line accepts, which a replay's options must keep too.
    static constexpr double MIN_SECONDS = 0.01;
    static constexpr double MAX_SECONDS = 1e6;
    static constexpr int MAX_LEVELS = 1'000'000;
    static constexpr int MIN_WINDOW_SIDE = 64;
    // Past this a software renderer spends minutes on one frame; the display
    // and the GL driver may hold less, which the window checks when it opens.
    static constexpr int MAX_WINDOW_SIDE = 8192;

    // A JSON object, one key per option.
    static std::string Save(const LaunchOptions& options);
    // Sets the options named in `saved`; false when it is not what Save
    // wrote: an option missing, of the wrong type or out of its range.
    static bool Load(const std::string& saved, LaunchOptions& options);
    // The names of the options set away from their defaults, the window mode
    // (--headless) aside: a replay chooses that itself.
    static std::vector<std::string> Given(const LaunchOptions& options);
    // True when every option is unset or inside the range the command line accepts.
    static bool InRange(const LaunchOptions& options);
};
