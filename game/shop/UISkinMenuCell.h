#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Skin.h"

namespace game {

class UIScrollMenuCell;

// The skin side of a skin shop cell. A tap on an owned cell raises
// ActionSystem::onSkinCellClickedEvent with its skin.
class UISkinMenuCell : public engine::Component {
public:
    Skin::Type type = Skin::Type::CLASSIC1;
    engine::Ref<UIScrollMenuCell> uiScrollMenuCell; // on the same object

    // Bound to the cell's button.
    void OnClick();

protected:
    void OnCreate() override;
};

} // namespace game
