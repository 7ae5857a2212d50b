#pragma once

#include "content/characters/CharacterDef.h"
#include "content/roads/RoadPath.h"

#include <string>
#include <vector>

namespace content {

// Placement along a piece: `distance` metres along the centre line, `side`
// metres to its right (negative: left).
struct RoadSpot {
    float distance = 0.0f;
    float side = 0.0f;
};

// A row of coins along the running line. With `arcHeight` the row rises
// into a hump over the runner's head height and comes back down.
struct CoinRow {
    float from = 0.0f;
    int count = 5;
    float spacing = 1.6f;
    float side = 0.0f;
    float arcHeight = 0.0f;
};

// A wooden fence along the piece, from one distance to another.
struct FenceRun {
    float from = 0.0f;
    float to = 10.0f;
    float side = 4.1f;
};

struct TreeSpot {
    RoadSpot spot;
    float size = 1.0f;
};

// A quest road piece as the level designer lays it out: a floating island
// strip along `path` with a running lane down the middle; the runner stops
// at `encounter` to fight `opponents` (in fighting order), picks up the
// coins on its way and, on the last piece, stops at the finish gate.
struct RoadPieceDef {
    std::string name;
    std::vector<RoadStretch> path;
    float islandWidth = 9.2f;
    float laneWidth = 3.2f;
    // Distance of the encounter trigger; negative: the piece has no fight.
    float encounter = -1.0f;
    std::vector<CharacterDef> opponentLooks{};
    std::vector<RoadSpot> opponents{};
    std::vector<CoinRow> coins{};
    std::vector<TreeSpot> firs{};
    std::vector<RoadSpot> pumpkins{};
    std::vector<FenceRun> fences{};
    // Distance of the finish gate; negative: none.
    float finishGate = -1.0f;
};

} // namespace content
