#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The order in which mixed left-to-right and right-to-left text is drawn. A
// paragraph's code points get embedding levels (even: left to right, odd:
// right to left); the pieces of a line are then drawn in the order their
// levels give. Text without a right-to-left letter gets level 0 throughout,
// without a call into the library.
class BidiText {
public:
    enum class Direction {
        // Right to left when the paragraph has right-to-left letters and no
        // left-to-right ones, else left to right, the interface's own
        // direction: a name in another script set into an interface line
        // ("<name>, LEVEL 3") keeps the line's order.
        AUTO,
        LEFT_TO_RIGHT,
        RIGHT_TO_LEFT
    };

    // One level per code point of `text` into `levels`; returns whether the
    // paragraph as a whole runs right to left.
    static bool Levels(std::u32string_view text, Direction base, std::vector<uint8_t>& levels);
    // The drawing order, from the left, of consecutive pieces of a line with
    // these levels: indices into `levels`.
    static void Reorder(const std::vector<uint8_t>& levels, std::vector<int>& order);
    // A letter of a right-to-left script (Hebrew, Arabic and their neighbours).
    static bool IsRightToLeft(char32_t c);
};

} // namespace engine
