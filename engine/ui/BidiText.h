#pragma once

#include <string>
#include <string_view>

namespace engine {

// Right-to-left scripts in display order: a paragraph as stored (logical
// order) becomes the code points to draw from left to right, with Arabic
// letters in their joined forms and brackets mirrored. Text without a
// right-to-left letter comes back unchanged, without a call into the library.
class BidiText {
public:
    static std::u32string Visual(std::u32string_view logical);
    // A letter of a right-to-left script (Hebrew, Arabic and their neighbours).
    static bool IsRightToLeft(char32_t c);
};

} // namespace engine
