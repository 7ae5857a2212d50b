#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Sprite;
}

namespace content {

// The painted pictures of the shops, made once per run.
class ShopArt {
public:
    enum class Cell { LOCKED, UNLOCKED, SELECTED };
    // A cell background: a rounded tile with a rim; the locked one is grey
    // with a padlock, the selected one gold with a tick.
    static std::shared_ptr<const engine::Sprite> CellSprite(Cell look);
    // A page dot, lit or not.
    static std::shared_ptr<const engine::Sprite> DotSprite(bool active);
};

} // namespace content
