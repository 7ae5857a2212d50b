#include "engine/app/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowFit WindowFit::For(glm::ivec2 usable, std::optional<glm::ivec2> asked) {
    WindowFit fit;
    if (usable.x < MIN_SIDE || usable.y < MIN_SIDE) {
        fit.fits = false;
        return fit;
    }
    if (!asked) {
        const int width = std::min(usable.x, usable.y * ASPECT_WIDTH / ASPECT_HEIGHT);
        fit.size = {width, width * ASPECT_HEIGHT / ASPECT_WIDTH};
        if (width < MIN_WIDTH && usable.x >= MIN_WIDTH) {
            fit.size = {MIN_WIDTH, usable.y};
        }
        return fit;
    }
    if (asked->x <= usable.x && asked->y <= usable.y) {
        fit.size = *asked;
        return fit;
    }
    const double scale =
        std::min(static_cast<double>(usable.x) / asked->x, static_cast<double>(usable.y) / asked->y);
    const glm::ivec2 scaled(static_cast<int>(std::lround(asked->x * scale)),
                            static_cast<int>(std::lround(asked->y * scale)));
    fit.size = glm::clamp(scaled, glm::ivec2(MIN_SIDE), usable);
    fit.shrunk = true;
    return fit;
}

} // namespace engine
