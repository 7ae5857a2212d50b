/*
 * Passes a click straight on to ActionSystem::onSkinPurchaseClick, keeping no state.
 */
#include "game/shop/SkinPurchaseButton.h"

#include "game/data/ActionSystem.h"

namespace game {

void SkinPurchaseButton::OnClick() {
    ActionSystem::onSkinPurchaseClick();
}

} // namespace game
