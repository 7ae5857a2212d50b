#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// An RGBA picture made in code, shared by the images that show it. Pixels are
// straight (not premultiplied) alpha, 8 bits per channel, rows from the top.
// The sprite holds no GPU state: the UI renderer uploads it on first use and
// drops the texture once the last owner lets go, so sprites can be made and
// kept headless.
class Sprite {
public:
    // Null (and a log line) when the size is not positive or the pixel count
    // does not match width x height x 4.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // Two texels wide and `rows` high, blending from `top` (the first row)
    // to `bottom` (the last); null when rows is under 2.
    static std::shared_ptr<Sprite> VerticalGradient(const glm::vec4& top, const glm::vec4& bottom, int rows);

    // The colours of a VerticalGradient, which the renderer may blend itself
    // rather than sample the texture for every pixel.
    struct Gradient {
        glm::vec4 top;
        glm::vec4 bottom;
    };
    const Gradient* Blend() const { return gradient_ ? &*gradient_ : nullptr; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    float Aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Unique for the process lifetime; identifies the sprite's texture.
    uint64_t Id() const { return id_; }
    // Every texel at full alpha: drawn untinted, it hides what lies under it.
    bool Opaque() const { return opaque_; }

    Sprite(int width, int height, std::vector<uint8_t> rgba);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    bool opaque_;
    std::optional<Gradient> gradient_;
};

} // namespace engine
