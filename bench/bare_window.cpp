// The reference program the game's windowed start and frame cost are measured
// against: an SDL2 window with an OpenGL 3.3 core context that presents
// cleared frames and nothing else.
//
//   bare-window [--frames N] [--size WxH] [--vsync]
//
// Prints "presented" with the wall time from process start to the first
// presented frame, then (with --frames) the mean time of the following frames.
// Vsync is off unless asked for, so frame times measure work, not the display.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// When the kernel started this process, on the boot-time clock (field 22 of
// /proc/self/stat, in clock ticks; usually 10 ms steps). Negative if unreadable.
double ProcessStartBootTime() {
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
    unsigned long long startTicks = 0;
    for (const char* q = p + 1; *q; ++q) {
        if (*q == ' ') {
            ++field;
            if (field == 22) {
                startTicks = std::strtoull(q + 1, nullptr, 10);
                break;
            }
        }
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    return startTicks > 0 && ticksPerSecond > 0 ? static_cast<double>(startTicks) / ticksPerSecond : -1.0;
}

bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

void Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--vsync]\n", program);
}

} // namespace

int main(int argc, char** argv) {
    const double mainEntry = Seconds(CLOCK_MONOTONIC);
    const double processStart = ProcessStartBootTime();
    const double mainEntryBoot = Seconds(CLOCK_BOOTTIME);

    int frames = 0;
    int width = 540;
    int height = 960;
    bool vsync = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], width, height)) {
                Usage(argv[0]);
                return 2;
            }
        } else if (arg == "--vsync") {
            vsync = true;
        } else {
            Usage(argv[0]);
            return 2;
        }
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);

    auto frame = [&](int n) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // A colour that changes per frame, so no layer can skip the clear.
        glClearColor(0.2f, 0.3f, 0.4f + 0.1f * static_cast<float>(n % 2), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    };
    frame(0);
    // The swap may return before the frame is on screen; wait for the GPU to finish it.
    glFinish();
    const double presented = Seconds(CLOCK_MONOTONIC);
    const double sinceMain = presented - mainEntry;
    if (processStart >= 0.0) {
        const double sinceStart = sinceMain + (mainEntryBoot - processStart);
        std::printf("presented first frame %dx%d: %.1f ms after process start (%.1f ms after main)\n", width,
                    height, sinceStart * 1e3, sinceMain * 1e3);
    } else {
        std::printf("presented first frame %dx%d: %.1f ms after main (process start unknown)\n", width,
                    height, sinceMain * 1e3);
    }
    std::fflush(stdout);

    if (frames > 0) {
        const double begin = Seconds(CLOCK_MONOTONIC);
        for (int n = 1; n <= frames; ++n) {
            frame(n);
        }
        glFinish();
        const double mean = (Seconds(CLOCK_MONOTONIC) - begin) / frames;
        std::printf("%d frames %dx%d: mean frame time %.3f ms\n", frames, width, height, mean * 1e3);
    }

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
