#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class Bot;

// One piece of a quest road, on the piece's root object.
class QuestRoad : public engine::Component {
public:
    // Steering points in running order; the runner heads for the first, and
    // each is taken out of the list when the runner reaches it.
    std::vector<engine::Ref<engine::SceneObject>> waypointList;
    // The piece's opponents in fighting order.
    std::vector<engine::Ref<Bot>> botList;
    // Where the next piece is attached (world position and rotation).
    engine::Ref<engine::SceneObject> nextRoad;

    // Destroys the piece with everything on it after `delay` seconds (0: at the next tween update).
    void DestroyItself(float delay);
};

} // namespace game
