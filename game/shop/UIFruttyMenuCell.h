#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Frutty.h"

namespace game {

class UIScrollMenuCell;

// The frutty side of a frutty shop cell: which frutty it shows. A tap on an
// owned cell raises ActionSystem::onFruttyCellClickedEvent with it.
class UIFruttyMenuCell : public engine::Component {
public:
    Frutty::Type type = Frutty::Type::TOMATO;
    engine::Ref<UIScrollMenuCell> uiScrollMenuCell; // on the same object

    // Bound to the cell's button.
    void OnClick();

protected:
    void OnCreate() override;
};

} // namespace game
