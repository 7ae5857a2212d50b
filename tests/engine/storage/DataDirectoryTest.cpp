#include "engine/storage/DataDirectory.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the scope, then restores it.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, since a later setenv or unsetenv may invalidate the pointer
            // getenv gave.
            old_ = old;
        }
        Apply(value);
    }
    ~EnvOverride() { Apply(old_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // No value unsets the variable, while an empty string sets it to empty; the cases below need
    // both.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the guard, as string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, DefaultFollowsTheXdgRules) {
    const std::string cwdFallback = (fs::current_path() / "frutty-duel-data").string();
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"xdg set", "/data/xdg", "/home/pip", "/data/xdg/frutty-duel"},
        {"xdg empty", "", "/home/pip", "/home/pip/.local/share/frutty-duel"},
        {"xdg relative", "data/xdg", "/home/pip", "/home/pip/.local/share/frutty-duel"},
        {"xdg unset", std::nullopt, "/home/pip", "/home/pip/.local/share/frutty-duel"},
        {"nothing set", std::nullopt, std::nullopt, cwdFallback},
        {"home empty", "", "", cwdFallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDirectory(), c.expected);
    }
}

TEST(DataDirectoryTest, StateFolderFollowsTheXdgRules) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgStateHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"xdg set", "/state/xdg", "/state/xdg/frutty-duel"},
        {"xdg empty", "", "/home/pip/.local/state/frutty-duel"},
        {"xdg relative", "state/xdg", "/home/pip/.local/state/frutty-duel"},
        {"xdg unset", std::nullopt, "/home/pip/.local/state/frutty-duel"},
    };
    EnvOverride home("HOME", "/home/pip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride xdg("XDG_STATE_HOME", c.xdgStateHome);
        EXPECT_EQ(engine::DefaultStateDirectory(), c.expected);
    }
}

TEST(DataDirectoryTest, EnsureDirectoryCreatesParentsAndRefusesAFileInTheWay) {
    testing_support::TempDir dir;
    const std::string nested = dir.File("a/b/c");
    EXPECT_TRUE(engine::EnsureDirectory(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(engine::EnsureDirectory(nested));

    std::ofstream(dir.File("file")) << "x";
    // Capture starts after the successful calls, so the three lines expected below belong to the
    // three refusals: a file, a path under that file and an empty path.
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::EnsureDirectory(dir.File("file")));
    EXPECT_FALSE(engine::EnsureDirectory(dir.File("file/below")));
    EXPECT_FALSE(engine::EnsureDirectory(""));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains(dir.File("file")));
}

} // namespace
