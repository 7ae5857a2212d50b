#include "app/WindowedLoop.h"

#include <cstdio>

int RunWindowed(engine::Engine&, const LaunchOptions&) {
    std::fprintf(stderr, "frutty-duel: windowed mode is being wired up; use --headless\n");
    return 1;
}
