#pragma once

#include "app/CommandLine.h"

class FrameTimes;

namespace engine {
class Engine;
}

// Opens the window and runs real-time frames until the player closes it or
// the requested seconds have passed; writes the screenshot at the end and
// each frame's work to `frameTimes`.
int RunWindowed(engine::Engine& engine, const LaunchOptions& options, FrameTimes& frameTimes);

// True when no display is there to show a window on: SDL would fall back to
// an invisible video driver and the game would play unseen. A video driver
// asked for by name (offscreen rendering) counts as a display.
bool DisplayMissing();
