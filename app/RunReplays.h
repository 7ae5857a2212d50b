#pragma once

#include "app/PresentedTrace.h"
#include "app/ReplayPlayback.h"
#include "app/RunRecorder.h"

#include <memory>

// What the loops do about replays: record the run, or play one back in place
// of the live input, clock and screen.
struct RunReplays {
    RunRecorder recorder;
    std::unique_ptr<ReplayPlayback> playback; // set by --replay
    // Set when the run (or the run a replay plays) is windowed.
    bool windowedTrace = false;
    PresentedTrace presented;
};
