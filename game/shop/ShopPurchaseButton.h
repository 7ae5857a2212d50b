#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ListEvent.h"

namespace engine {
class Text;
}

namespace game {

// A shop's purchase button (FruttyPurchaseButton, SkinPurchaseButton): shows
// the page price and raises `Pressed` when pressed.
template <ListEvent<>* Pressed> class ShopPurchaseButton : public engine::Component {
public:
    engine::Ref<engine::Text> price;

    // Bound to the button.
    void OnClick() { (*Pressed)(); }
};

} // namespace game
