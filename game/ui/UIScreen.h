#pragma once

#include "engine/core/Component.h"

namespace game {

// A screen of the game: showing activates its object and animates its parts
// in; hiding animates them out and deactivates the object.
class UIScreen : public engine::Component {
public:
    virtual void ShowMenu();
    virtual void HideMenu();
};

} // namespace game
