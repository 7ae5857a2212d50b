#pragma once

#include <string>

namespace engine {

// Wall-clock time for what people and other programs read (log lines,
// analytics events), never for game logic, which runs on game time.
class UtcTime {
public:
    // Now in UTC with milliseconds, e.g. 2027-01-04T17:15:02.123Z: text that
    // sorts as time does, across changes of the machine's time zone too.
    static std::string Iso8601Now();
};

} // namespace engine
