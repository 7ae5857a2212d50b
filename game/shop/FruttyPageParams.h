#pragma once

#include "game/data/Frutty.h"

namespace game {

// One page of the frutty shop: `cellCount` frutties of `category` from
// index `startFrom` of the category's catalogue list, sold for `price` coins
// each (0: nothing for sale on the page).
struct FruttyPageParams {
    Frutty::Category category = Frutty::Category::CLASSIC;
    int cellCount = 0;
    int startFrom = 0;
    int price = 0;
};

} // namespace game
