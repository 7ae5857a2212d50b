#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

// One page dot of the scroll menu: its own image shows `active` for the page
// in view and `inactive` for the others.
class Dot : public engine::Component {
public:
    // Designer settings.
    std::shared_ptr<const engine::Sprite> active;
    std::shared_ptr<const engine::Sprite> inactive;

    void UpdateDot(bool isActive);
};

} // namespace game
