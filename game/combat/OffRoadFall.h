#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Ragdoll;
} // namespace engine

namespace game {

// Beside a quest opponent knocked off the road: once its limp body has fallen
// out of the runner's view, below the road, the opponent is hidden, which also
// takes its ragdoll's bodies out of the physics world. Left alone they would
// fall for ever, continuous collision and all, and every later frame of the
// level would pay for them. Hiding the whole opponent (not only the ragdoll)
// keeps its animator from pulling the bones back onto the road; hiding it
// before a physics step, when the bones still hold the bodies' placement and
// not yet the animator's, leaves them where it fell.
class OffRoadFall : public engine::Component {
public:
    // Metres below where the opponent stood: by then it has dropped past the
    // island's edge and under the camera's view of the road.
    static constexpr float OUT_OF_VIEW_DROP = 8.0f;

    engine::Ref<engine::Ragdoll> ragdoll;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    float roadHeight_ = 0.0f;
};

} // namespace game
