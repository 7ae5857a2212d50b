#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // A picture of the given size that `paint` makes (RGBA, as for
    // FromPixels) the first time its pixels are asked for, by the renderer's
    // upload for one: a picture that is never shown is never painted. Counted
    // as see-through, which needs no pixels to tell. Null when the size is
    // not positive.
    static std::shared_ptr<Sprite> Painted(int width, int height,
                                           std::function<std::vector<uint8_t>()> paint);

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
    // Paints a Painted sprite first; safe from one thread beside another.
    const std::vector<uint8_t>& Pixels() const;
    // Unique for the process lifetime; identifies the sprite's texture.
    uint64_t Id() const { return id_; }
    // Every texel at full alpha: drawn untinted, it hides what lies under it.
    bool Opaque() const { return opaque_; }

    Sprite(int width, int height, std::vector<uint8_t> rgba);

private:
    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<std::vector<uint8_t>()> paint_; // until painted
    mutable std::once_flag painted_;
    uint64_t id_;
    bool opaque_;
    std::optional<Gradient> gradient_;
};

} // namespace engine
