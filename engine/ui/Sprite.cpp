#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cmath>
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

std::shared_ptr<Sprite> Sprite::Painted(int width, int height, std::function<std::vector<uint8_t>()> paint) {
    if (width <= 0 || height <= 0) {
        Log::Write("ui: a painted sprite of " + std::to_string(width) + "x" + std::to_string(height) +
                   " has no pixels; no sprite made");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(width, height, std::vector<uint8_t>());
    sprite->opaque_ = false;
    sprite->paint_ = std::move(paint);
    return sprite;
}

const std::vector<uint8_t>& Sprite::Pixels() const {
    std::call_once(painted_, [this] {
        if (!paint_) {
            return;
        }
        std::vector<uint8_t> rgba = paint_();
        paint_ = nullptr;
        const size_t expected = static_cast<size_t>(width_) * height_ * 4;
        if (rgba.size() != expected) {
            Log::Write("ui: a painted sprite of " + std::to_string(width_) + "x" + std::to_string(height_) +
                       " came with " + std::to_string(rgba.size()) + " bytes; it shows as nothing");
            rgba.assign(expected, 0);
        }
        pixels_ = std::move(rgba);
    });
    return pixels_;
}

std::shared_ptr<Sprite> Sprite::VerticalGradient(const glm::vec4& top, const glm::vec4& bottom, int rows) {
    if (rows < 2) {
        return nullptr;
    }
    constexpr int WIDTH = 2;
    std::vector<uint8_t> rgba(static_cast<size_t>(WIDTH) * rows * 4);
    for (int y = 0; y < rows; ++y) {
        const glm::vec4 c = glm::clamp(glm::mix(top, bottom, static_cast<float>(y) / (rows - 1)), 0.0f, 1.0f);
        for (int x = 0; x < WIDTH; ++x) {
            for (int i = 0; i < 4; ++i) {
                rgba[(static_cast<size_t>(y) * WIDTH + x) * 4 + i] =
                    static_cast<uint8_t>(std::lround(c[i] * 255.0f));
            }
        }
    }
    auto sprite = std::make_shared<Sprite>(WIDTH, rows, std::move(rgba));
    sprite->gradient_ = Gradient{glm::clamp(top, 0.0f, 1.0f), glm::clamp(bottom, 0.0f, 1.0f)};
    return sprite;
}

} // namespace engine
