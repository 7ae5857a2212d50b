#pragma once

#include "game/data/ActionSystem.h"
#include "game/shop/ShopItemCell.h"

namespace game {

// The skin side of a skin shop cell; a tap on an owned one raises
// ActionSystem::onSkinCellClickedEvent.
using UISkinMenuCell = ShopItemCell<Skin::Type, &ActionSystem::onSkinCellClickedEvent>;

} // namespace game
