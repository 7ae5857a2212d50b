#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/data/SingleEvent.h"
#include "game/shop/UIScrollMenuCell.h"

namespace game {

// The item side of a shop cell (UIFruttyMenuCell, UISkinMenuCell): which
// item it shows. A tap on an owned cell raises `Clicked` with it; a locked
// cell ignores taps.
template <class Type, SingleEvent<Type>* Clicked> class ShopItemCell : public engine::Component {
public:
    Type type{};
    engine::Ref<UIScrollMenuCell> uiScrollMenuCell; // on the same object

    // Bound to the cell's button.
    void OnClick() {
        const UIScrollMenuCell* cell = uiScrollMenuCell.Get();
        if (cell && !cell->locked) {
            (*Clicked)(type);
        }
    }

protected:
    // Fetched at creation rather than before the first frame: the shop fills
    // the cell in the frame it creates it.
    void OnCreate() override { uiScrollMenuCell = Get<UIScrollMenuCell>(); }
};

} // namespace game
