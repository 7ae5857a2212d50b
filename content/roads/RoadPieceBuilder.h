#pragma once

#include "content/roads/RoadPieceDef.h"

#include <memory>

namespace engine {
class Material;
class SceneObject;
} // namespace engine

namespace content {

// Physics layers of a road piece. The side walls hold the runner only (a
// fallen opponent still tumbles off the island), and a waiting opponent's
// own volume is there to be run into, not to stop frutties.
inline constexpr int ROAD_WALL_LAYER = 12;
inline constexpr int QUEST_OPPONENT_LAYER = 13;

// The materials every road piece shares. Most parts carry their colours in
// their vertices under one white `painted` material; the ground and the
// fir caps are what the seasons change.
struct RoadMaterials {
    std::shared_ptr<engine::Material> painted;
    std::shared_ptr<engine::Material> snowGround;
    std::shared_ptr<engine::Material> snowCaps;
    std::shared_ptr<engine::Material> summerGround;
    std::shared_ptr<engine::Material> summerCaps;
    std::shared_ptr<engine::Material> coin;
};
const RoadMaterials& GetRoadMaterials();

// Fills `root` with the piece: the island and its colliders, the triggers
// (entry, next-piece request, steering points, encounter, leaving, finish),
// the `nextRoad` anchor at the end of the line, the coins, the decorations
// and the opponents (inactive until the piece comes alive).
void BuildRoadPiece(engine::SceneObject& root, const RoadPieceDef& def);

} // namespace content
