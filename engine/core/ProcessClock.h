#pragma once

namespace engine {

// Wall time since the kernel started this process, on a monotonic clock, so
// start-up measurements include loading the program and its libraries.
class ProcessClock {
public:
    // Seconds since process start. Where the start is unknown (no /proc),
    // counted from the first call instead.
    static double Seconds();
};

} // namespace engine
