#include "engine/ui/FontFallback.h"

namespace engine {

// A page cannot read the machine's font files: only the packed interface font
// draws, and characters it lacks are left out as on a desktop without them.
const Font* FontFallback::For(char32_t) {
    return nullptr;
}

} // namespace engine
