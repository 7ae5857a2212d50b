#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PanelCamera;
}

namespace game {

// On a frutty model shown in a shop cell: shrinks the model to nothing while
// it is beside the view (a page scrolled away) and gives it its size back
// in view. Measured along the view's x axis from its centre, in world units
// of the panel's stage, where the cells really are.
class UIFrutty : public engine::Component {
public:
    static constexpr float HIDDEN_SCALE = 0.001f;

    // The panel camera that shows the cells, and how far from its centre a
    // model may be and still show (the shop sets half the view's width).
    engine::Ref<engine::PanelCamera> view;
    float limit = 0.0f;

    // The model's offset from the view's centre along the view's x axis.
    float OffsetFromView() const;

protected:
    void OnUpdate() override;
};

} // namespace game
