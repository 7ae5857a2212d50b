/*
 * Keeps one handler pointer for the whole program; a failed assertion calls it first, and goes on
 * to print and abort unless the handler leaves by throwing.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

AssertHandler handler = nullptr;

} // namespace

AssertHandler SetAssertHandler(AssertHandler replacement) {
    AssertHandler previous = handler;
    handler = replacement;
    return previous;
}

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
    if (handler) {
        handler(file, line, condition, message);
    }
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", file, line, condition, message);
    std::abort();
}

} // namespace engine
