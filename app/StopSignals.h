#pragma once

// SIGTERM and SIGINT as a request to quit: the handler only sets a flag, and
// the loop ends the game at the next frame, which commits the store on the
// way out. Windowed runs need none of it: SDL turns both signals into a quit event.
class StopSignals {
public:
    static void Install();
    static bool Received();
};
