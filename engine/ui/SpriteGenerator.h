#pragma once

#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

// Procedural pictures for the interface, anti-aliased (4x4 samples per
// pixel), transparent around the shape. Sizes are in pixels; draw them at
// about that size on screen for the sharpest result. A white colour gives a
// sprite that an Image's colour can tint.
class SpriteGenerator {
public:
    // A star with `points` tips; inner radius as a fraction of the outer one;
    // a slightly darker rim gives it an edge on bright backgrounds.
    static std::shared_ptr<Sprite> Star(int size, glm::vec4 color = {1.0f, 0.82f, 0.18f, 1.0f},
                                        int points = 5, float innerRatio = 0.48f);
    // A gold coin: rim, face, an embossed inner ring and a highlight.
    static std::shared_ptr<Sprite> Coin(int size);
    static std::shared_ptr<Sprite> Heart(int size, glm::vec4 color = {0.93f, 0.2f, 0.3f, 1.0f});
    // A rounded rectangle with a vertical gradient (top colour to bottom
    // colour); radius in pixels.
    static std::shared_ptr<Sprite> RoundedGradient(int width, int height, float radius, glm::vec4 top,
                                                   glm::vec4 bottom);
};

} // namespace engine
