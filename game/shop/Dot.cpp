/*
 * Switches the object's image between two sprites; without an image it does nothing.
 */
#include "game/shop/Dot.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void Dot::UpdateDot(bool isActive) {
    if (engine::Image* image = Get<engine::Image>()) {
        image->sprite = isActive ? active : inactive;
    }
}

} // namespace game
