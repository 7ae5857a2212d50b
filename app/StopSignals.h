#pragma once

// SIGTERM and SIGINT as a request to quit: the handler only sets a flag, and
// the loop ends the game at the next frame, which commits the store on the
// way out. Installed before anything else runs; once a window opens, SDL
// turns both signals into a quit event instead, and a signal that came
// before that is still found here.
class StopSignals {
public:
    static void Install();
    static bool Received();
};
