#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the player or a script asked for on the command line.
struct LaunchOptions {
    std::string dataDirectory; // empty: the per-user save folder
    uint64_t seed = 0;
    bool seedGiven = false;
    bool headless = false;
    double seconds = 0.0; // 0: run until quit
    std::string screenshot;
    // The size a replay keeps; a player's window without --window is the
    // last one, or the largest that fits the display.
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;
    bool fullscreen = false;
    bool fps = false;
    std::string trace;
    std::string frameTimes; // CSV of each frame's work time
    bool autoplay = false;
    std::optional<float> autoplaySkill; // 0 clumsy .. 1 sharp; none: drawn from the seed

    int levels = 0;         // 0: no limit
    std::string audioOut;   // WAV of everything the run played
    std::string dumpSounds; // folder to write each clip to, then exit
    std::string record;     // replay file to write of this run
    std::string replay;     // replay file to play back instead of live input
    // The tuning values a --tuning file overrides, as a JSON object
    // (game::Tuning::Save); empty: the game's own.
    std::string tuning;
};

// Parses argv. On --help or --version prints the usage or the version and
// sets exitCode 0; on a bad argument prints a clear message and sets exitCode
// 2. Either way the caller exits with exitCode when it is set.
struct ParseResult {
    LaunchOptions options;
    std::optional<int> exitCode;
};

ParseResult ParseCommandLine(int argc, char** argv);
