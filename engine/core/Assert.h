#pragma once

// Programmer errors: the message names the fix. Active in every build type,
// because a broken invariant in a shipped game is worse than a clear stop.
#define FRUTTY_ASSERT(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::engine::AssertFailed(__FILE__, __LINE__, #cond, (msg));                                        \
        }                                                                                                    \
    } while (0)

namespace engine {

// What a failed assertion does. The default prints the place and the message
// to stderr and aborts. A handler must not return normally (a test's handler
// throws, so an assertion can be checked without a death test); if it does,
// the program aborts all the same.
using AssertHandler = void (*)(const char* file, int line, const char* condition, const char* message);

// Installs `handler` (null restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);

} // namespace engine
