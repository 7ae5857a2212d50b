#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The skin shop's purchase button: shows the page price and raises
// ActionSystem::onSkinPurchaseClick when pressed.
class SkinPurchaseButton : public engine::Component {
public:
    engine::Ref<engine::Text> price;

    // Bound to the button.
    void OnClick();
};

} // namespace game
