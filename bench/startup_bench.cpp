// Cold-start benchmark: launches the game (and the bare reference program) as
// fresh processes and measures the wall time from fork to a trace event read
// from the child's stdout. Prints the median of the runs.
//
//   startup-bench GAME BARE [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs argv, returns seconds until a line of its stdout contains `marker` (or -1).
double TimeUntil(std::vector<std::string> args, const std::string& marker) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    const auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char line[4096];
    double seconds = -1;
    while (fgets(line, sizeof line, out)) {
        if (std::string(line).find(marker) != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    fclose(out);
    return seconds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::string FreshDir() {
    char pattern[] = "/tmp/frutty-bench-XXXXXX";
    return mkdtemp(pattern);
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
    std::vector<double> headless, windowed, loading, reference;
    for (int i = 0; i < runs; ++i) {
        std::string dir = FreshDir();
        headless.push_back(TimeUntil({game, "--headless", "--seconds", "5", "--data-dir", dir, "--trace",
                                      "/dev/stdout"},
                                     "\"state\":\"MAIN_MENU\""));
        std::filesystem::remove_all(dir);
        if (display) {
            dir = FreshDir();
            windowed.push_back(TimeUntil({game, "--seconds", "10", "--data-dir", dir, "--trace", "/dev/stdout"},
                                         "\"event\":\"presented\",\"scene\":\"MainScene\""));
            std::filesystem::remove_all(dir);
            dir = FreshDir();
            loading.push_back(TimeUntil({game, "--seconds", "10", "--data-dir", dir, "--trace", "/dev/stdout"},
                                        "\"event\":\"presented\",\"scene\":\"LoadingScene\""));
            std::filesystem::remove_all(dir);
            reference.push_back(TimeUntil({bare}, "presented"));
        }
    }
    std::printf("headless cold start to the first MainScene frame: median %.1f ms over %d runs\n",
                Median(headless) * 1e3, runs);
    if (display) {
        const double w = Median(windowed), r = Median(reference);
        std::printf("windowed cold start to the first presented MainScene frame: median %.1f ms\n", w * 1e3);
        std::printf("windowed cold start to the first presented loading-scene frame: median %.1f ms\n",
                    Median(loading) * 1e3);
        std::printf("bare SDL2 + GL 3.3 window to its first presented frame: median %.1f ms\n", r * 1e3);
        std::printf("ratio (MainScene / bare): %.2fx; the loading scene waits 0.3 s of game time before it loads\n",
                    w / r);
    } else {
        std::printf("no DISPLAY: windowed start not measured (run under xvfb-run)\n");
    }
    return 0;
}
