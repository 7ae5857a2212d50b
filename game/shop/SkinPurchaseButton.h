#pragma once

#include "game/data/ActionSystem.h"
#include "game/shop/ShopPurchaseButton.h"

namespace game {

// The skin shop's purchase button; raises ActionSystem::onSkinPurchaseClick.
using SkinPurchaseButton = ShopPurchaseButton<&ActionSystem::onSkinPurchaseClick>;

} // namespace game
