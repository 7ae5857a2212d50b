#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class Bot;

// One piece of a quest road, on the piece's root object. Before its first
// frame it wakes its opponents (most of them dance a little later) and, on a
// summer quest, dresses its firs and ground in the summer materials.
class QuestRoad : public engine::Component {
public:
    // Share of the opponents that dance while they wait, and the wait before they start (seconds).
    static constexpr float DANCE_CHANCE = 0.85f;
    static constexpr float MIN_DANCE_DELAY = 4.0f;
    static constexpr float MAX_DANCE_DELAY = 10.0f;

    // Steering points in running order; the runner heads for the first, and
    // each is taken out of the list when the runner reaches it.
    std::vector<engine::Ref<engine::SceneObject>> waypointList;
    // The piece's opponents in fighting order, inactive in the template.
    std::vector<engine::Ref<Bot>> botList;
    // Where the next piece is attached (world position and rotation).
    engine::Ref<engine::SceneObject> nextRoad;

    // Destroys the piece with everything on it after `delay` seconds (0: at the next tween update).
    void DestroyItself(float delay);

protected:
    void OnStart() override;

private:
    void WakeOpponents();
    void ApplySummerLook();
};

} // namespace game
