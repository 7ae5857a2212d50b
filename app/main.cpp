// frutty-duel: command line, window or headless, and the loop.
#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/StopSignals.h"

int main(int argc, char** argv) {
    // First of all: a stop that comes while the game starts up must still
    // end it cleanly at its first frame, not kill it.
    StopSignals::Install();
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    return RunGame(parsed.options);
}
