/*
 * Checks how PlayerName turns stored text into a displayable name. The first test runs Clean over
 * control characters, malformed bytes and names past the length limit; the second runs Fitted
 * against a predicate that says whether a candidate fits. Both expect a shortened name to end in
 * one ellipsis.
 */
#include "game/data/PlayerName.h"

#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(PlayerNameTest, CleanDropsControlsAndCutsLongNamesByCharacters) {
    const std::string e = PlayerName::ELLIPSIS;
    // Sits exactly on the limit and stays whole; one more character leaves 23 plus the ellipsis,
    // so the ellipsis counts towards the 24.
    const std::string kiwi24 = "Kiwi Kiwi Kiwi Kiwi Kiwi"; // 24 characters
    const std::pair<std::string, std::string> cases[] = {
        {"Lime", "Lime"},
        {"Li\nme\t\x7f", "Lime"},
        {"A\xc2\x85"
         "B",
         "AB"}, // C1 next line
        {"bad\xff"
         "byte",
         "badbyte"}, // malformed UTF-8
        {kiwi24, kiwi24},
        {kiwi24 + "!", "Kiwi Kiwi Kiwi Kiwi Kiw" + e},
        {std::string(25, '\0'), ""},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(PlayerName::Clean(stored), shown) << stored;
    }
    std::string cyrillic;
    // Two bytes per letter: 25 letters are 50 bytes, so a cut by bytes would give a different
    // length.
    for (int i = 0; i < 25; ++i) {
        cyrillic += "\xd0\x96"; // Ж
    }
    const std::string cut = PlayerName::Clean(cyrillic);
    EXPECT_EQ(engine::Utf8::Length(cut), static_cast<size_t>(PlayerName::MAX_LENGTH));
    EXPECT_TRUE(cut.ends_with(e));
    EXPECT_EQ(engine::Utf8::Clean(cut), cut) << "no character was split";
    EXPECT_EQ(PlayerName::Clean(std::string(1'000'000, 'W')).size(), 23 + e.size());
}

TEST(PlayerNameTest, FittedGivesUpCharactersFromTheEndUntilItFits) {
    const std::string e = PlayerName::ELLIPSIS;
    auto atMost = [](size_t bytes) {
        // A byte budget stands in for a measured width; 2 + e.size() leaves room for two letters
        // and the ellipsis.
        return std::function<bool(const std::string&)>(
            [bytes](const std::string& s) { return s.size() <= bytes; });
    };
    EXPECT_EQ(PlayerName::Fitted("Banana", atMost(6)), "Banana");
    EXPECT_EQ(PlayerName::Fitted("Banana", atMost(2 + e.size())), "Ba" + e);
    EXPECT_EQ(PlayerName::Fitted("Banan" + e, atMost(2 + e.size())), "Ba" + e) << "one ellipsis, not two";
    // The ellipsis comes back even though the predicate rejects it, so the search ends.
    EXPECT_EQ(PlayerName::Fitted("Banana", atMost(0)), e);
}

} // namespace
} // namespace game
