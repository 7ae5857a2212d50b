#pragma once

#include "game/data/ActionSystem.h"
#include "game/shop/ShopItemCell.h"

namespace game {

// The frutty side of a frutty shop cell; a tap on an owned one raises
// ActionSystem::onFruttyCellClickedEvent.
using UIFruttyMenuCell = ShopItemCell<Frutty::Type, &ActionSystem::onFruttyCellClickedEvent>;

} // namespace game
