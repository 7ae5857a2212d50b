#include "engine/ui/BidiText.h"

#include <fribidi.h>

#include <vector>

namespace engine {

bool BidiText::IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

std::u32string BidiText::Visual(std::u32string_view logical) {
    bool any = false;
    for (char32_t c : logical) {
        any = any || IsRightToLeft(c);
    }
    if (!any) {
        return std::u32string(logical);
    }
    std::vector<FriBidiChar> in(logical.begin(), logical.end());
    std::vector<FriBidiChar> out(in.size() + 1, 0);
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // Reorders, mirrors and joins (the Arabic presentation forms) in one pass.
    if (!fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(), nullptr,
                         nullptr, nullptr)) {
        return std::u32string(logical);
    }
    std::u32string visual;
    visual.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Joining leaves zero-width marks where ligatures swallowed a letter.
        if (out[i] != 0xFEFF) {
            visual.push_back(static_cast<char32_t>(out[i]));
        }
    }
    return visual;
}

} // namespace engine
