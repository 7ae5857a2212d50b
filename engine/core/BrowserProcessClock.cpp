#include "engine/core/ProcessClock.h"

#include <emscripten.h>

namespace engine {

// A page's clock starts when the page does, which is when the game's process
// would have started on the desktop.
double ProcessClock::Seconds() {
    return emscripten_get_now() / 1000.0;
}

} // namespace engine
