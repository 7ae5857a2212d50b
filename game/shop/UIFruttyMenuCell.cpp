#include "game/shop/UIFruttyMenuCell.h"

#include "engine/core/SceneObject.h"
#include "game/data/ActionSystem.h"
#include "game/shop/UIScrollMenuCell.h"

namespace game {

// Fetched at creation rather than before the first frame: the shop fills the
// cell in the frame it creates it.
void UIFruttyMenuCell::OnCreate() {
    uiScrollMenuCell = Get<UIScrollMenuCell>();
}

void UIFruttyMenuCell::OnClick() {
    const UIScrollMenuCell* cell = uiScrollMenuCell.Get();
    if (!cell || cell->locked) {
        return;
    }
    ActionSystem::onFruttyCellClickedEvent(type);
}

} // namespace game
