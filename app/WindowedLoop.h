#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

// Opens the window and runs real-time frames until the player closes it or
// the requested seconds have passed; writes the screenshot at the end.
int RunWindowed(engine::Engine& engine, const LaunchOptions& options);
