#pragma once

#include "game/data/Frutty.h"
#include "game/shop/ShopPageParams.h"

namespace game {

// One page of the frutty shop.
using FruttyPageParams = ShopPageParams<Frutty::Category>;

} // namespace game
