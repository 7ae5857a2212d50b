#include "game/shop/UISkinMenuCell.h"

#include "engine/core/SceneObject.h"
#include "game/data/ActionSystem.h"
#include "game/shop/UIScrollMenuCell.h"

namespace game {

// Fetched at creation: the shop fills the cell in the frame it creates it.
void UISkinMenuCell::OnCreate() {
    uiScrollMenuCell = Get<UIScrollMenuCell>();
}

void UISkinMenuCell::OnClick() {
    const UIScrollMenuCell* cell = uiScrollMenuCell.Get();
    if (!cell || cell->locked) {
        return;
    }
    ActionSystem::onSkinCellClickedEvent(type);
}

} // namespace game
