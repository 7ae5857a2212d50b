#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 decoding for text layout. Malformed input never stops a decode: each
// malformed sequence (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, a value past U+10FFFF) reads as one
// REPLACEMENT, so a broken player name still shows up as something.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // The code point starting at `pos`; advances `pos` past it (by at least one
    // byte). Call only while pos < text.size().
    static char32_t Next(std::string_view text, size_t& pos);
    // Number of code points, counting each malformed sequence as one.
    static size_t Length(std::string_view text);
    // Control characters (C0, DEL, C1, the line and paragraph separators)
    // break one-line layout: a name or a typed value never keeps them.
    static bool IsControl(char32_t c);
    // `bytes` without malformed sequences and control characters.
    static std::string Clean(std::string_view bytes);
};

} // namespace engine
