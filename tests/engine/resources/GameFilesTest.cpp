/*
 * Checks that shipped files are looked up relative to the running binary, and that the default
 * font comes from that lookup unless an environment variable names another path.
 */
#include "engine/resources/GameFiles.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using engine::Font;
using engine::GameFiles;

// The test binaries sit in build/bin beside the game, and the build stages
// build/share as it is installed: the lookup works here as it does installed.
TEST(GameFilesTest, FindsTheShippedFilesBesideTheBinaryWhateverTheCurrentDirectory) {
    const fs::path here = fs::current_path();
    // The current directory belongs to the whole process, so the test moves away to show the
    // lookup ignores it and moves back at the end.
    fs::current_path(fs::temp_directory_path());
    const fs::path expected =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "frutty-duel";
    EXPECT_EQ(GameFiles::Folder(), expected.string());
    const std::string font = GameFiles::Find(Font::SHIPPED_PATH);
    EXPECT_EQ(font, (expected / Font::SHIPPED_PATH).string());
    EXPECT_NE(Font::Load(font), nullptr) << "the shipped font is a usable font";
    EXPECT_EQ(GameFiles::Find("fonts/none.ttf"), "");
    EXPECT_EQ(GameFiles::Find("fonts"), "") << "a folder is not a file";
    fs::current_path(here);
}

TEST(GameFilesTest, TheInterfaceFontIsTheShippedOneUnlessOverridden) {
    // A value set from outside is left alone, because the unsetenv at the end would drop it for
    // later tests.
    if (std::getenv(Font::PATH_VARIABLE)) {
        GTEST_SKIP() << Font::PATH_VARIABLE << " is set in this environment";
    }
    EXPECT_EQ(Font::DefaultPath(), GameFiles::Find(Font::SHIPPED_PATH));
    setenv(Font::PATH_VARIABLE, "/elsewhere/font.ttf", 1);
    EXPECT_EQ(Font::DefaultPath(), "/elsewhere/font.ttf") << "the variable still wins";
    unsetenv(Font::PATH_VARIABLE);
}

} // namespace
