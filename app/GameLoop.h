#pragma once

#include "app/CommandLine.h"

// Boots the engine and the game content and runs frames until the player
// quits or the requested seconds of game time have passed. Returns the exit code.
int RunGame(const LaunchOptions& options);
