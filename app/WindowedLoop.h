#pragma once

#include "app/CommandLine.h"

#include <string>

class FrameTimes;
struct RunReplays;

namespace engine {
class Engine;
}

// Opens the window and runs real-time frames until the player closes it or
// the requested seconds have passed; writes the screenshot at the end and
// each frame's work to `frameTimes`. A replay runs its recorded frames at
// their recorded pace, and the live input goes nowhere. The window's place
// is kept in `stateDirectory` for the next start.
int RunWindowed(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes,
                RunReplays& replays, const std::string& stateDirectory);

// True when no display is there to show a window on: SDL would fall back to
// an invisible video driver and the game would play unseen. A video driver
// asked for by name (offscreen rendering) counts as a display.
bool DisplayMissing();
