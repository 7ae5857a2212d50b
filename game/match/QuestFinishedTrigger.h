#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The finish gate of a quest: the runner stops here and the fence opens.
class QuestFinishedTrigger : public engine::Component {
public:
    engine::Ref<engine::SceneObject> fence;
    // Set by the first runner that reached the gate; the gate acts once.
    bool activated = false;

    // Swings the fence open (1.5 s).
    void ReleaseFence();
};

} // namespace game
