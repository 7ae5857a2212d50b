#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// The size a player's window opens at on a display, in screen coordinates.
struct WindowFit {
    // The game is laid out for phones: 9:16 portrait.
    static constexpr int ASPECT_WIDTH = 9;
    static constexpr int ASPECT_HEIGHT = 16;
    // Narrower than this, the interface's texts get hard to read.
    static constexpr int MIN_WIDTH = 360;
    // The smallest window the command line accepts.
    static constexpr int MIN_SIDE = 64;

    glm::ivec2 size{0};
    bool shrunk = false; // the asked size was larger than the area and was scaled down
    bool fits = true;    // false: the area is smaller than the smallest window

    // `usable`: the display's area below its panels. No `asked` size: the
    // largest 9:16 window in the area, widened to MIN_WIDTH where the area
    // is that wide. An asked size larger than the area keeps its shape and
    // shrinks to fit.
    static WindowFit For(glm::ivec2 usable, std::optional<glm::ivec2> asked);
};

} // namespace engine
