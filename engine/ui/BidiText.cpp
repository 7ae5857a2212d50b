/*
 * Resolves embedding levels with FriBidi and turns such levels into a drawing order. Levels works
 * on a whole paragraph, because the base direction depends on all of its letters, while Reorder
 * works on the pieces of one line. The two share no state; the caller carries the levels from one
 * to the other.
 */
#include "engine/ui/BidiText.h"

#include <fribidi.h>

#include <algorithm>

namespace engine {

bool BidiText::IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool BidiText::Levels(std::u32string_view text, Direction base, std::vector<uint8_t>& levels) {
    // These values stand as the result on both early returns below, so callers get one level per
    // code point even when FriBidi fails.
    levels.assign(text.size(), base == Direction::RIGHT_TO_LEFT ? 1 : 0);
    if (base != Direction::RIGHT_TO_LEFT && std::none_of(text.begin(), text.end(), IsRightToLeft)) {
        return false;
    }
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    const std::vector<FriBidiChar> in(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> resolved(text.size());
    fribidi_get_bidi_types(in.data(), length, types.data());
    fribidi_get_bracket_types(in.data(), length, types.data(), brackets.data());
    if (base == Direction::AUTO) {
        // Digits and punctuation are not of type LTR, so a Hebrew word followed by 12 still runs
        // right to left, while one Latin letter anywhere turns the paragraph left to right.
        const bool leftToRightLetter = std::find(types.begin(), types.end(), FRIBIDI_TYPE_LTR) != types.end();
        base = leftToRightLetter ? Direction::LEFT_TO_RIGHT : Direction::RIGHT_TO_LEFT;
    }
    FriBidiParType direction = base == Direction::RIGHT_TO_LEFT ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                             resolved.data())) {
        return base == Direction::RIGHT_TO_LEFT;
    }
    std::copy(resolved.begin(), resolved.end(), levels.begin());
    return FRIBIDI_IS_RTL(direction);
}

// From the highest level down to the lowest odd one, every stretch at that
// level or above turns around.
void BidiText::Reorder(const std::vector<uint8_t>& levels, std::vector<int>& order) {
    const int count = static_cast<int>(levels.size());
    order.resize(levels.size());
    for (int i = 0; i < count; ++i) {
        order[i] = i;
    }
    if (count == 0) {
        return;
    }
    const uint8_t highest = *std::max_element(levels.begin(), levels.end());
    // One above the highest level, so without an odd level the loop below never runs and the order
    // stays as it is.
    uint8_t lowestOdd = highest + 1;
    for (uint8_t level : levels) {
        if (level % 2 == 1) {
            lowestOdd = std::min(lowestOdd, level);
        }
    }
    // Levels 0 1 2 2 1 start as 0 1 2 3 4; level 2 gives 0 1 3 2 4, then level 1 gives 0 4 2 3 1.
    // The inner pair is turned twice and so reads forwards again.
    for (int level = highest; level >= lowestOdd; --level) {
        for (int i = 0; i < count;) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            int end = i;
            while (end < count && levels[order[end]] >= level) {
                ++end;
            }
            std::reverse(order.begin() + i, order.begin() + end);
            i = end;
        }
    }
}

} // namespace engine
