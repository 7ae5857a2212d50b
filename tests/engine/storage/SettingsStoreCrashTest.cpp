#include "engine/storage/SettingsStore.h"

#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace {

using engine::SettingsStore;

constexpr std::array<const char*, 3> KEYS = {"coins", "level", "stars"};

struct Report {
    int32_t key;
    int32_t value;
};

// The child: counts every key up from what the store holds, as fast as it can,
// and reports each value only after its SetInt has returned. Never returns.
[[noreturn]] void RunWriter(const std::string& directory, int reportFd) {
    SettingsStore store(directory);
    std::array<int, KEYS.size()> values{};
    for (size_t k = 0; k < KEYS.size(); ++k) {
        values[k] = store.GetInt(KEYS[k], 0);
    }
    for (;;) {
        for (size_t k = 0; k < KEYS.size(); ++k) {
            store.SetInt(KEYS[k], ++values[k]);
            Report report{static_cast<int32_t>(k), values[k]};
            // One record is far below PIPE_BUF, so it arrives whole or not at all.
            if (write(reportFd, &report, sizeof report) != sizeof report) {
                _exit(1);
            }
        }
    }
}

// Reads whole records from `fd` into `last` until `deadline`, or until end of
// file without one; returns how many arrived.
int DrainReports(int fd, std::array<int, KEYS.size()>& last, std::string& pending,
                 std::optional<std::chrono::steady_clock::time_point> deadline) {
    int count = 0;
    char buffer[4096];
    for (;;) {
        int waitMs = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                break;
            }
            waitMs = static_cast<int>(left.count());
        }
        pollfd poller{fd, POLLIN, 0};
        if (poll(&poller, 1, waitMs) <= 0) {
            continue;
        }
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        pending.append(buffer, static_cast<size_t>(got));
        size_t whole = pending.size() / sizeof(Report) * sizeof(Report);
        for (size_t at = 0; at < whole; at += sizeof(Report)) {
            Report report;
            std::memcpy(&report, pending.data() + at, sizeof report);
            last[static_cast<size_t>(report.key)] = report.value;
            ++count;
        }
        pending.erase(0, whole);
    }
    return count;
}

TEST(SettingsStoreCrashTest, EveryReportedWriteSurvivesAKill) {
    testing_support::TempDir dir;
    std::mt19937 random(7);
    // Short lives keep a hundred kills to a few seconds.
    std::uniform_int_distribution<int> delays(5, 100);
    std::array<int, KEYS.size()> stored{};
    int totalReports = 0;

    for (int round = 0; round < 100; ++round) {
        // The first rounds die while the child is still creating or opening the store.
        const int delayMs = round < 3 ? round * 2 : delays(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delayMs) + " ms");

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(dir.Path(), fds[1]);
        }
        close(fds[1]);

        std::array<int, KEYS.size()> reported = stored;
        std::string pending;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        totalReports += DrainReports(fds[0], reported, pending, deadline);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
        totalReports += DrainReports(fds[0], reported, pending, std::nullopt);
        close(fds[0]);

        SettingsStore store(dir.Path());
        EXPECT_EQ(store.MovedAsidePath(), "");
        EXPECT_EQ(storage_test::RawDb(store.Path()).Text("PRAGMA integrity_check"), "ok");
        for (size_t k = 0; k < KEYS.size(); ++k) {
            SCOPED_TRACE(KEYS[k]);
            int value = store.GetInt(KEYS[k], 0);
            // At most the one write that committed before its report went out may be extra.
            EXPECT_GE(value, reported[k]);
            EXPECT_LE(value, reported[k] + 1);
            stored[k] = value;
        }
    }
    EXPECT_GT(totalReports, 0) << "the writer never got to write; the test proved nothing";
}

} // namespace
