/*
 * Decodes UTF-8 one code point at a time and builds counting and cleaning on that. Next reads at a
 * byte position held by the caller and moves it on, while Length and Clean call it until the text
 * ends. Their loops finish because Next consumes at least one byte even from malformed input.
 */
#include "engine/ui/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos; // continuation byte without a lead, or 0xF8..0xFF
        return REPLACEMENT;
    }
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= text.size() || (static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            // A cut-short sequence is one error; resynchronise on the byte that broke it.
            pos += i;
            // E2 82 41 fails at i = 2, so pos lands on 41 and the letter A is still read.
            return REPLACEMENT;
        }
        const auto next = static_cast<unsigned char>(text[pos + i]);
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return REPLACEMENT;
    }
    return value;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        Next(text, pos);
    }
    return count;
}

bool Utf8::IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string Utf8::Clean(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t start = pos;
        const char32_t c = Next(bytes, pos);
        const std::string_view piece = bytes.substr(start, pos - start);
        // A correctly encoded U+FFFD also decodes to REPLACEMENT, so its bytes are compared to
        // keep it.
        const bool malformed = c == REPLACEMENT && piece != "\xEF\xBF\xBD";
        if (!malformed && !IsControl(c)) {
            out += piece;
        }
    }
    return out;
}

} // namespace engine
