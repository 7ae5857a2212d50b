// frutty-duel: command line, window or headless, and the loop.
#include "app/CommandLine.h"
#include "app/GameLoop.h"

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    return RunGame(parsed.options);
}
