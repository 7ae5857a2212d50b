#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The frutty shop's purchase button: shows the page price and raises
// ActionSystem::onFruttyPurchaseClick when pressed.
class FruttyPurchaseButton : public engine::Component {
public:
    engine::Ref<engine::Text> price;

    // Bound to the button.
    void OnClick();
};

} // namespace game
