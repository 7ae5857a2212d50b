/*
 * Decodes short byte strings with Utf8::Next and compares the code points with a table of valid
 * and malformed input. Utf8::Length must agree with the number decoded, replacements included.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Utf8;

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t pos = 0; pos < text.size();) {
        const size_t before = pos;
        out.push_back(Utf8::Next(text, pos));
        EXPECT_GT(pos, before) << "a decode step must always advance";
    }
    return out;
}

TEST(Utf8Test, DecodesEveryLengthAndReplacesEachMalformedSequenceOnce) {
    constexpr char32_t R = Utf8::REPLACEMENT;
    struct Case {
        std::string bytes;
        std::u32string expected;
        const char* what;
    };
    // One replacement stands for a whole malformed sequence, not for each of its bytes: E2 82
    // followed by z gives R and then z, so the byte that broke the sequence is still decoded. FF
    // and FE each get their own.
    const std::vector<Case> cases = {
        {"Az", U"Az", "ASCII"},
        {"\xC3\xA9", U"\u00E9", "two bytes"},
        {"\xE2\x82\xAC", U"\u20AC", "three bytes"},
        {"\xF0\x9F\x8D\x93!", U"\U0001F353!", "four bytes"},
        {"a\x80z", {U'a', R, U'z'}, "stray continuation byte"},
        {"\xE2\x82z", {R, U'z'}, "three-byte sequence cut short"},
        {"\xF0\x9F\x8D", {R}, "cut short by the end of the text"},
        {"\xC0\xAF", {R}, "overlong form"},
        {"\xED\xA0\x80", {R}, "surrogate"},
        {"\xF4\x90\x80\x80", {R}, "past U+10FFFF"},
        {"\xFF\xFE", {R, R}, "bytes that never start a sequence"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
        EXPECT_EQ(Utf8::Length(c.bytes), c.expected.size()) << c.what;
    }
}

} // namespace
