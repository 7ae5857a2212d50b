#include "engine/ui/BidiText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::BidiText;
using Direction = engine::BidiText::Direction;

TEST(BidiTextTest, LevelsFollowTheLettersAndTheParagraph) {
    struct Case {
        std::u32string_view text;
        Direction base;
        std::vector<uint8_t> levels;
        bool rightToLeft;
    };
    const Case cases[] = {
        {U"Kiwi 42", Direction::AUTO, {0, 0, 0, 0, 0, 0, 0}, false},
        // Latin first: a left-to-right paragraph with one Hebrew word in it.
        {U"Ann \u05D0\u05D1", Direction::AUTO, {0, 0, 0, 0, 1, 1}, false},
        // A Hebrew name set into an interface line keeps the line left to right.
        {U"\u05D0\u05D1, LEVEL", Direction::AUTO, {1, 1, 0, 0, 0, 0, 0, 0, 0}, false},
        // Only right-to-left letters: the paragraph turns, its punctuation with it.
        {U"\u05D0\u05D1!", Direction::AUTO, {1, 1, 1}, true},
        {U"\u05D0\u05D1 42", Direction::AUTO, {1, 1, 1, 2, 2}, true},
        // A line of a right-to-left paragraph that holds only Latin keeps the paragraph's direction.
        {U"Ann", Direction::RIGHT_TO_LEFT, {2, 2, 2}, true},
        {U"", Direction::AUTO, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> levels;
        EXPECT_EQ(BidiText::Levels(c.text, c.base, levels), c.rightToLeft) << c.text.size();
        EXPECT_EQ(levels, c.levels) << c.text.size();
    }
}

TEST(BidiTextTest, ReorderTurnsEachRightToLeftStretch) {
    struct Case {
        std::vector<uint8_t> levels;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{0, 0, 1, 1}, {0, 1, 3, 2}},
        // Left-to-right pieces inside a right-to-left line keep their own order.
        {{1, 1, 2, 2, 1}, {4, 2, 3, 1, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> order;
        BidiText::Reorder(c.levels, order);
        EXPECT_EQ(order, c.order) << c.levels.size();
    }
}

} // namespace
