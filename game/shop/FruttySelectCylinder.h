#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class FruttySelectWrapper;

// The pedestal beside the fighter on which the frutty shop shows the
// selected frutty, floating and spinning in its holder.
class FruttySelectCylinder : public engine::Component {
public:
    static constexpr float SWAP_TIME = 0.2f; // seconds to shrink the old one and to grow the new one

    // Designer settings.
    engine::Ref<engine::SceneObject> fruttyWrapper; // where the model goes
    engine::Ref<FruttySelectWrapper> fruttySelectWrapper;

    engine::Ref<engine::SceneObject> currentFrutty; // the model shown, if any

    // Shrinks the shown model away (if any), then shows the selected frutty.
    void SpawnFrutty();
    // Shows the selected frutty at once, growing from a third of its size.
    void SpawnNew();
    void RemoveFrutty();
    // Shrinks the shown model away and removes it: the preview belongs to
    // the open shop, and on the main menu the pedestal stands half off screen.
    void PutAway();
};

} // namespace game
