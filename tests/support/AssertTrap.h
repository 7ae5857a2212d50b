#pragma once

#include "engine/core/Assert.h"

#include <stdexcept>
#include <string>

namespace testing_support {

// While alive, a failed engine assertion throws AssertTrap::Failed (its
// what() is the assertion's message) instead of aborting, so a test checks
// an assertion with EXPECT_THROW rather than a death test.
class AssertTrap {
public:
    struct Failed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    AssertTrap() : previous_(engine::SetAssertHandler(&Throw)) {}
    ~AssertTrap() { engine::SetAssertHandler(previous_); }
    AssertTrap(const AssertTrap&) = delete;
    AssertTrap& operator=(const AssertTrap&) = delete;

private:
    [[noreturn]] static void Throw(const char*, int, const char*, const char* message) {
        throw Failed(message);
    }

    engine::AssertHandler previous_;
};

} // namespace testing_support
