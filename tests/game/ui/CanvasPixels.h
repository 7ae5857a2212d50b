#pragma once

#include "tests/support/Rgb.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace game::testing {

// The pixel at a canvas point (units of the 1080x1920 reference canvas,
// origin bottom left) of a `width` x `height` frame read back whole, as
// OffscreenGl::ReadPixels returns it.
inline testing_support::Rgb CanvasPixel(const std::vector<uint8_t>& pixels, int width, int height,
                                        glm::vec2 canvasPoint) {
    const int x = static_cast<int>(canvasPoint.x * static_cast<float>(width) / 1080.0f);
    const int y = static_cast<int>(canvasPoint.y * static_cast<float>(height) / 1920.0f);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

} // namespace game::testing
