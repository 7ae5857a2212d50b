#pragma once

#include <cstdio>
#include <cstdlib>

// Programmer errors: the message names the fix. Active in every build type,
// because a broken invariant in a shipped game is worse than a clear stop.
#define FRUTTY_ASSERT(cond, msg)                                                                  \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, #cond, \
                         msg);                                                                    \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
