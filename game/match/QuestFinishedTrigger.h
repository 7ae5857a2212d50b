#pragma once

#include "engine/core/Ref.h"
#include "game/combat/RunnerTrigger.h"

namespace game {

// The finish gate of a quest: the runner stops here and the fence opens.
class QuestFinishedTrigger : public RunnerTrigger {
public:
    engine::Ref<engine::SceneObject> fence;
    // Set by the first runner that reached the gate; the gate acts once.
    bool activated = false;

    // Swings the fence open (1.5 s).
    void ReleaseFence();
    // The first runner stops here and has the fence opened shortly after.
    void RunnerEntered(Player& runner) override;
};

} // namespace game
