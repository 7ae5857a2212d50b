#pragma once

namespace game {

// One page of a shop's table (FruttyPageParams, SkinsPageParams):
// `cellCount` items of `category` from index `startFrom` of the category's
// catalogue list, sold for `price` coins each (0: nothing for sale on the page).
template <class Category> struct ShopPageParams {
    Category category{};
    int cellCount = 0;
    int startFrom = 0;
    int price = 0;
};

} // namespace game
