#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace content {

// The game's logo picture: a smiling tomato with a leafy crown, painted in
// code at `size` x `size` pixels.
std::shared_ptr<engine::Sprite> MakeLogoSprite(int size);

} // namespace content
