#pragma once

#include "game/data/Skin.h"

namespace game {

// One page of the skin shop, read as FruttyPageParams is.
struct SkinsPageParams {
    Skin::Category category = Skin::Category::CLASSIC;
    int cellCount = 0;
    int startFrom = 0;
    int price = 0;
};

} // namespace game
