/*
 * Turns a press into an event, so the button needs no link to a shop.
 */
#include "game/shop/FruttyPurchaseButton.h"

#include "game/data/ActionSystem.h"

namespace game {

void FruttyPurchaseButton::OnClick() {
    ActionSystem::onFruttyPurchaseClick();
}

} // namespace game
