/*
 * Turns two signals into one process-wide flag, raised by the handler and polled through
 * Received(); nothing here lowers it again.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t received = 0;

void OnSignal(int) {
    received = 1;
}
} // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignals::Received() {
    return received != 0;
}
