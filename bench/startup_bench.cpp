// Cold-start and frame-cost benchmark: launches the game (and the bare
// reference program) as fresh processes and measures the wall time from fork
// to a trace event read from the child's stdout, each as a ratio against the
// bare window measured in the same run; then plays one autoplayed level in a
// window with --frame-times and reports its slowest frames against the bare
// window's clear-and-present frame. Prints medians of the runs.
//
//   startup-bench GAME BARE [runs]
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The size the frame budget is judged at: the canvas's reference resolution.
constexpr const char* SIZE = "1080x1920";

pid_t Spawn(std::vector<std::string> args, int stdoutFd) {
    pid_t child = fork();
    if (child == 0) {
        // The game's log lines would only interleave with the report.
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        dup2(stdoutFd, STDOUT_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Runs argv and hands each line of its stdout to `stop` until it returns
// true; then the child is killed. Returns the seconds from the start to that
// line, or -1 when no line stopped it.
double WatchLines(const std::vector<std::string>& args, const std::function<bool(const std::string&)>& stop) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    const auto start = Clock::now();
    const pid_t child = Spawn(args, pipeFds[1]);
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char line[4096];
    double seconds = -1;
    while (fgets(line, sizeof line, out)) {
        if (stop(line)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    fclose(out);
    return seconds;
}

double TimeUntil(const std::vector<std::string>& args, const std::string& marker) {
    return WatchLines(args, [&](const std::string& line) { return line.find(marker) != std::string::npos; });
}

// Runs argv to its exit; returns the seconds it took.
double WholeRun(const std::vector<std::string>& args) {
    const int devNull = open("/dev/null", O_WRONLY);
    const auto start = Clock::now();
    const pid_t child = Spawn(args, devNull);
    close(devNull);
    waitpid(child, nullptr, 0);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs argv to its exit and returns its stdout.
std::string Output(const std::vector<std::string>& args) {
    std::string text;
    WatchLines(args, [&](const std::string& line) {
        text += line;
        return false;
    });
    return text;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::string FreshDir() {
    char pattern[] = "/tmp/frutty-bench-XXXXXX";
    return mkdtemp(pattern);
}

struct Frame {
    long index = 0;
    double gameTime = 0, workMs = 0;
    std::string scene, screen;
};

std::vector<Frame> ReadFrameTimes(const std::string& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        Frame f;
        std::string cell;
        std::getline(cells, cell, ',');
        f.index = std::atol(cell.c_str());
        std::getline(cells, cell, ',');
        f.gameTime = std::atof(cell.c_str());
        std::getline(cells, cell, ',');
        f.workMs = std::atof(cell.c_str());
        std::getline(cells, f.scene, ',');
        std::getline(cells, f.screen, ',');
        frames.push_back(f);
    }
    return frames;
}

// The bare window's mean clear-and-present frame over 300 frames, or -1.
double BareFrameMs(const std::string& bare, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {bare, "--frames", "300", "--size", SIZE};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string report = Output(args);
    const size_t at = report.find("mean frame time ");
    return at == std::string::npos ? -1 : std::atof(report.c_str() + at + 16);
}

// One duel in a window, from launch to the next level's load: the victory
// screen and its coin claim included. The store is preset past the consent
// screen and the quests so the level is a duel on any branch of the game.
void MeasureLevel(const std::string& game, const std::string& bare) {
    const std::string dir = FreshDir();
    {
        engine::SettingsStore store(dir);
        store.SetInt("gdpr_shown", 1);
        store.SetInt("boss_cooldown", 0);
        store.SetInt("last_boss", 1);
    }
    const std::string csv = dir + "/frames.csv";
    WholeRun({game, "--window", SIZE, "--autoplay", "--levels", "1", "--seconds", "60", "--seed", "1",
              "--data-dir", dir, "--frame-times", csv});
    std::vector<Frame> frames = ReadFrameTimes(csv);
    std::filesystem::remove_all(dir);
    if (frames.size() < 2) {
        std::printf("autoplayed level: no frame times written\n");
        return;
    }
    // The first frame builds the loading scene before anything is on screen; start-up measures it.
    frames.erase(frames.begin());
    std::sort(frames.begin(), frames.end(),
              [](const Frame& a, const Frame& b) { return a.workMs > b.workMs; });
    const double medianMs = frames[frames.size() / 2].workMs;
    const double p95Ms = frames[frames.size() / 20].workMs;

    // The game paces its frames at 60 Hz, so its frames are judged against
    // bare frames paced the same way; the back-to-back figure is shown beside.
    const double bareMs = BareFrameMs(bare, {"--rate", "60"});
    const double backToBackMs = BareFrameMs(bare, {});
    std::printf("autoplayed duel in a %s window: %zu frames, median %.1f ms, 95th percentile %.1f ms, "
                "slowest %.1f ms",
                SIZE, frames.size() + 1, medianMs, p95Ms, frames[0].workMs);
    if (bareMs > 0) {
        std::printf(" = %.2fx the bare clear-and-present frame paced at 60 Hz (%.2f ms); %.2fx at the median",
                    frames[0].workMs / bareMs, bareMs, medianMs / bareMs);
    }
    if (backToBackMs > 0) {
        std::printf("; the bare frame back to back: %.2f ms", backToBackMs);
    }
    std::printf("\n  slowest frames (work ms, game time, scene, topmost screen):\n");
    for (size_t i = 0; i < std::min<size_t>(10, frames.size()); ++i) {
        std::printf("  %7.1f  t=%6.2f  %s  %s\n", frames[i].workMs, frames[i].gameTime,
                    frames[i].scene.c_str(), frames[i].screen.empty() ? "-" : frames[i].screen.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME BARE [runs]\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1], bare = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : 11;
    const bool display = std::getenv("DISPLAY") != nullptr;
    std::vector<double> headless, loading, ready, reference;
    for (int i = 0; i < runs; ++i) {
        std::string dir = FreshDir();
        headless.push_back(
            TimeUntil({game, "--headless", "--seconds", "5", "--data-dir", dir, "--trace", "/dev/stdout"},
                      "\"state\":\"MAIN_MENU\""));
        std::filesystem::remove_all(dir);
        if (display) {
            dir = FreshDir();
            loading.push_back(TimeUntil(
                {game, "--window", SIZE, "--seconds", "10", "--data-dir", dir, "--trace", "/dev/stdout"},
                "\"event\":\"presented\",\"scene\":\"LoadingScene\""));
            std::filesystem::remove_all(dir);
            dir = FreshDir();
            ready.push_back(TimeUntil(
                {game, "--window", SIZE, "--seconds", "10", "--data-dir", dir, "--trace", "/dev/stdout"},
                "\"event\":\"ready\""));
            std::filesystem::remove_all(dir);
            reference.push_back(WholeRun({bare, "--size", SIZE}));
        }
    }
    std::printf("headless cold start to the main menu: median %.1f ms over %d runs\n", Median(headless) * 1e3,
                runs);
    if (!display) {
        std::printf("no DISPLAY: windowed start and frames not measured (run under xvfb-run)\n");
        return 0;
    }
    const double bareRun = Median(reference);
    std::printf(
        "bare SDL2 + GL 3.3 %s window, whole run (start, one presented frame, exit): median %.1f ms\n", SIZE,
        bareRun * 1e3);
    std::printf(
        "windowed fresh install to the first presented loading frame: median %.1f ms = %.2fx the bare "
        "run\n",
        Median(loading) * 1e3, Median(loading) / bareRun);
    std::printf(
        "windowed fresh install to ready (a level can be started): median %.1f ms = %.2fx the bare run\n",
        Median(ready) * 1e3, Median(ready) / bareRun);
    MeasureLevel(game, bare);
    return 0;
}
