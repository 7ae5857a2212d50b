#include "engine/core/ProcessClock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace engine {

namespace {

double BootSeconds() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat: the start on the boot-time clock, in clock
// ticks (usually 10 ms steps). Negative when unreadable.
double StartBootSeconds() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) {
        return -1.0;
    }
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    // The command name in parentheses may hold spaces; count fields after its closing parenthesis.
    const char* p = std::strrchr(buffer, ')');
    if (!p) {
        return -1.0;
    }
    int field = 2;
    for (const char* q = p + 1; *q; ++q) {
        if (*q == ' ' && ++field == 22) {
            const unsigned long long ticks = std::strtoull(q + 1, nullptr, 10);
            const long perSecond = sysconf(_SC_CLK_TCK);
            return ticks > 0 && perSecond > 0 ? static_cast<double>(ticks) / perSecond : -1.0;
        }
    }
    return -1.0;
}

} // namespace

double ProcessClock::Seconds() {
    static const double start = [] {
        const double known = StartBootSeconds();
        return known >= 0.0 ? known : BootSeconds();
    }();
    return BootSeconds() - start;
}

} // namespace engine
