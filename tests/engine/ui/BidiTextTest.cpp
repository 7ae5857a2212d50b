#include "engine/ui/BidiText.h"

#include <gtest/gtest.h>

namespace {

using engine::BidiText;

TEST(BidiTextTest, RightToLeftLettersAreDrawnInDisplayOrderAndJoined) {
    // Hebrew has no joining: the word simply reads from the right.
    EXPECT_EQ(BidiText::Visual(U"\u05E9\u05DC\u05D5\u05DD"), U"\u05DD\u05D5\u05DC\u05E9");
    // Latin around it keeps its own order; only the Hebrew run turns.
    EXPECT_EQ(BidiText::Visual(U"Ann \u05D0\u05D1"), U"Ann \u05D1\u05D0");
    // Arabic "salam": reversed and joined, never the unjoined base letters:
    // isolated meem (alef does not join forward), the lam-alef ligature
    // joined to the seen before it, and initial seen.
    const std::u32string salam = BidiText::Visual(U"\u0633\u0644\u0627\u0645");
    ASSERT_FALSE(salam.empty());
    for (char32_t c : salam) {
        EXPECT_TRUE(c >= 0xFE70 && c <= 0xFEFC) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(salam, U"\uFEE1\uFEFC\uFEB3");
    // No right-to-left letter: unchanged.
    EXPECT_EQ(BidiText::Visual(U"(Kiwi) 42"), U"(Kiwi) 42");
}

} // namespace
