#include "engine/audio/ClipCache.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

using engine::ClipCache;

class ClipCacheTest : public ::testing::Test {
protected:
    // The samples of the clip, counting how often they had to be made.
    std::vector<float> Get(const ClipCache& cache, uint64_t recipe = 7) {
        return cache.Get("coin", recipe, [this] {
            ++made;
            return std::vector<float>{0.25f, -0.5f, 1.0f};
        });
    }
    std::string File() const { return dir.File("cache/coin.clip"); }

    testing_support::TempDir dir;
    int made = 0;
};

TEST_F(ClipCacheTest, AClipIsMadeOncePerBuildAndRecipe) {
    const ClipCache cache(dir.File("cache"), 1);
    const std::vector<float> expected{0.25f, -0.5f, 1.0f};
    EXPECT_EQ(Get(cache), expected);
    EXPECT_EQ(Get(ClipCache(dir.File("cache"), 1)), expected);
    EXPECT_EQ(made, 1) << "read back by the next run of the same build";

    Get(ClipCache(dir.File("cache"), 2));
    EXPECT_EQ(made, 2) << "another build makes it again";
    Get(ClipCache(dir.File("cache"), 2), 8);
    EXPECT_EQ(made, 3) << "so does another recipe";
    Get(ClipCache(dir.File("cache"), 2), 8);
    EXPECT_EQ(made, 3);
}

TEST_F(ClipCacheTest, ADamagedFileIsMadeAgainAndMended) {
    const ClipCache cache(dir.File("cache"), 1);
    Get(cache);
    const auto size = std::filesystem::file_size(File());
    for (const std::string_view damage : {"cut", "flip", "grow"}) {
        if (damage == "cut") {
            std::filesystem::resize_file(File(), size - 2);
        } else if (damage == "grow") {
            std::ofstream(File(), std::ios::app) << "x";
        } else {
            std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(size) - 1);
            file.put('\x7f');
        }
        made = 0;
        EXPECT_EQ(Get(cache), (std::vector<float>{0.25f, -0.5f, 1.0f})) << damage;
        EXPECT_EQ(made, 1) << damage;
        EXPECT_EQ(std::filesystem::file_size(File()), size) << damage << ": written anew";
    }
}

TEST_F(ClipCacheTest, NoFolderKeepsNothing) {
    const ClipCache cache("", 1);
    Get(cache);
    Get(cache);
    EXPECT_EQ(made, 2);
}

} // namespace
