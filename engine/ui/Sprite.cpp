/*
 * Checks and wraps raw RGBA bytes, giving each sprite its own id and noting once whether it is
 * fully opaque.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

#include <atomic>
#include <string>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(nextId++), opaque_(true) {
    // Alpha is every fourth byte, from index 3; the scan stops at the first one below 255.
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) {
        opaque_ = pixels_[i] == 255;
    }
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Widened before multiplying, so large sizes do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Write("ui: sprite of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                   std::to_string(rgba.size()) + " bytes is not RGBA of that size; no sprite made");
        return nullptr;
    }
    return std::make_shared<Sprite>(width, height, std::move(rgba));
}

} // namespace engine
