#pragma once

#include "content/roads/RoadPieceDef.h"

#include <vector>

namespace engine {
class Resources;
}

namespace content {

// Every quest road piece: "START1", "STRAIGHT1".."STRAIGHT7" and "FINISH1".
const std::vector<RoadPieceDef>& RoadPieceDefs();
// Registers each piece as the template "Prefabs/Roads/<name>".
void RegisterRoadPieces(engine::Resources& resources);

} // namespace content
