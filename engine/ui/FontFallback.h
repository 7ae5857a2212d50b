#pragma once

#include "engine/ui/Font.h"

#include <memory>

namespace engine {

// The system fonts, for the characters the interface font does not have: a
// player's name may be in any script the machine can show. Each font is
// loaded once and kept for the life of the process.
class FontFallback {
public:
    // A font that has the character, null when no system font does.
    static const Font* For(char32_t codePoint);
};

} // namespace engine
