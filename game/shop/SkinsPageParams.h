#pragma once

#include "game/data/Skin.h"
#include "game/shop/ShopPageParams.h"

namespace game {

// One page of the skin shop.
using SkinsPageParams = ShopPageParams<Skin::Category>;

} // namespace game
