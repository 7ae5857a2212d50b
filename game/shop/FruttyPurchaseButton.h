#pragma once

#include "game/data/ActionSystem.h"
#include "game/shop/ShopPurchaseButton.h"

namespace game {

// The frutty shop's purchase button; raises ActionSystem::onFruttyPurchaseClick.
using FruttyPurchaseButton = ShopPurchaseButton<&ActionSystem::onFruttyPurchaseClick>;

} // namespace game
