// The reference program the game's windowed start and frame cost are measured
// against: an SDL2 window with an OpenGL 3.3 core context that presents
// cleared frames and nothing else.
//
//   bare-window [--frames N] [--size WxH] [--vsync] [--rate HZ]
//
// Prints "presented" with the wall time from process start to the first
// presented frame, then (with --frames) the mean time of the following frames.
// Vsync is off unless asked for, so frame times measure work, not the display.
// With --rate the frames are paced as the game paces its own, the rest of
// each 1/HZ s slept off, and the mean is of the work alone: a software
// rasteriser's threads that sleep between frames take longer to wake than
// ones kept busy back to back, so a paced game frame is judged against a
// paced bare frame.
#include "engine/core/ProcessClock.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

void Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--vsync] [--rate HZ]\n", program);
}

} // namespace

int main(int argc, char** argv) {
    const double mainEntry = engine::ProcessClock::Seconds();

    int frames = 0;
    int width = 540;
    int height = 960;
    bool vsync = false;
    int rate = 0;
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
        } else if (arg == "--rate" && i + 1 < argc) {
            rate = std::atoi(argv[++i]);
            if (rate <= 0) {
                Usage(argv[0]);
                return 2;
            }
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
    const double presented = engine::ProcessClock::Seconds();
    std::printf("presented first frame %dx%d: %.1f ms after process start (%.1f ms after main)\n", width,
                height, presented * 1e3, (presented - mainEntry) * 1e3);
    std::fflush(stdout);

    if (frames > 0 && rate == 0) {
        const double begin = engine::ProcessClock::Seconds();
        for (int n = 1; n <= frames; ++n) {
            frame(n);
        }
        glFinish();
        const double mean = (engine::ProcessClock::Seconds() - begin) / frames;
        std::printf("%d frames %dx%d: mean frame time %.3f ms\n", frames, width, height, mean * 1e3);
    } else if (frames > 0) {
        const double period = 1.0 / rate;
        std::vector<double> work;
        work.reserve(static_cast<size_t>(frames));
        for (int n = 1; n <= frames; ++n) {
            const double start = engine::ProcessClock::Seconds();
            frame(n);
            const double end = engine::ProcessClock::Seconds();
            work.push_back(end - start);
            std::this_thread::sleep_for(std::chrono::duration<double>(start + period - end));
        }
        std::printf("%d frames %dx%d at %d Hz: mean frame time %.3f ms\n", frames, width, height, rate,
                    std::accumulate(work.begin(), work.end(), 0.0) / frames * 1e3);
        // How much the same empty frame varies: a game frame's spread is partly this.
        std::sort(work.begin(), work.end());
        const auto at = [&work](double share) {
            return work[std::min(work.size() - 1,
                                 static_cast<size_t>(share * static_cast<double>(work.size())))];
        };
        std::printf("frame time median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n", at(0.5) * 1e3,
                    at(0.99) * 1e3, work.back() * 1e3);
    }

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
