#include "content/roads/RoadPieces.h"

#include "content/roads/RoadPieceBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The quest opponents, so that a row of three never looks like triplets.
const std::vector<CharacterDef> OPPONENTS = {
    {.name = "QuestBot",
     .skinTone = {0.96f, 0.76f, 0.60f, 1},
     .hairColor = {0.30f, 0.18f, 0.10f, 1},
     .pantsColor = {0.24f, 0.46f, 0.30f, 1}},
    {.name = "QuestBot",
     .skinTone = {0.62f, 0.42f, 0.30f, 1},
     .hairColor = {0.08f, 0.06f, 0.06f, 1},
     .pantsColor = {0.36f, 0.30f, 0.58f, 1},
     .hair = HairStyle::BUN},
    {.name = "QuestBot",
     .skinTone = {1.0f, 0.84f, 0.72f, 1},
     .hairColor = {0.86f, 0.40f, 0.16f, 1},
     .pantsColor = {0.22f, 0.42f, 0.62f, 1},
     .hair = HairStyle::SPIKY,
     .facialHair = FacialHair::MOUSTACHE},
    {.name = "QuestBot",
     .scale = 1.08f,
     .bulk = 1.15f,
     .skinTone = {0.80f, 0.58f, 0.42f, 1},
     .hairColor = {0.92f, 0.78f, 0.36f, 1},
     .pantsColor = {0.45f, 0.30f, 0.20f, 1},
     .facialHair = FacialHair::BEARD},
};

// Lateral room on each shoulder of the island for trees (metres from the line).
constexpr float TREE_SIDE_MIN = 2.9f;
constexpr float TREE_SIDE_MAX = 3.6f;
// Metres before an encounter that stay free of trees.
constexpr float FIGHT_VIEW_CLEARANCE = 10.0f;

// Firs along both shoulders every few metres, on the sides left free of
// fences, pumpkins and the opponents' row; the same trees on every copy.
std::vector<TreeSpot> ScatterFirs(const RoadPieceDef& def, float spacing, unsigned seed) {
    const float length = [&] {
        float sum = 0.0f;
        for (const RoadStretch& s : def.path) {
            sum += s.length;
        }
        return sum;
    }();
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto blocked = [&def](float d, float side) {
        for (const FenceRun& f : def.fences) {
            if (f.side * side > 0.0f && d > f.from - 1.0f && d < f.to + 1.0f) {
                return true;
            }
        }
        for (const RoadSpot& p : def.pumpkins) {
            if (p.side * side > 0.0f && std::abs(p.distance - d) < 1.8f) {
                return true;
            }
        }
        // The camera sits over the runner's shoulder during a fight: no tree in its way.
        if (def.encounter >= 0.0f && !def.opponents.empty() && d > def.encounter - FIGHT_VIEW_CLEARANCE &&
            d < def.opponents.back().distance + 2.0f) {
            return true;
        }
        return def.finishGate >= 0.0f && std::abs(d - def.finishGate) < 2.0f;
    };
    std::vector<TreeSpot> firs;
    for (float side : {-1.0f, 1.0f}) {
        for (float d = 2.0f + next() * spacing; d < length - 1.5f; d += spacing * (0.7f + 0.6f * next())) {
            const float offset = side * (TREE_SIDE_MIN + (TREE_SIDE_MAX - TREE_SIDE_MIN) * next());
            if (!blocked(d, side)) {
                firs.push_back({.spot = {d, offset}, .size = 0.75f + 0.4f * next()});
            }
        }
    }
    return firs;
}

RoadPieceDef WithFirs(RoadPieceDef def, float spacing, unsigned seed) {
    std::vector<TreeSpot> scattered = ScatterFirs(def, spacing, seed);
    def.firs.insert(def.firs.end(), scattered.begin(), scattered.end());
    return def;
}

// Every piece starts with at least 8 m straight ahead, so the runner enters
// it heading the way the previous piece left it, and the previous piece's
// leaving trigger lies on this one's lane.
std::vector<RoadPieceDef> MakeDefs() {
    std::vector<RoadPieceDef> defs;
    // The runner stands 4 m in at the start.
    defs.push_back(WithFirs(
        {.name = "START1",
         .path = {{30.0f, 0.0f}},
         .coins = {{.from = 9.0f, .count = 6}, {.from = 20.0f, .count = 5, .arcHeight = 0.7f}},
         .pumpkins = {{13.0f, -2.3f}, {17.5f, 2.4f}, {26.0f, -2.2f}},
         .fences = {{.from = 0.5f, .to = 9.0f, .side = -4.2f}, {.from = 0.5f, .to = 9.0f, .side = 4.2f}}},
        3.2f, 11u));
    // Three opponents in a row after a bend to the left.
    defs.push_back(WithFirs({.name = "STRAIGHT1",
                             .path = {{12.0f, 0.0f}, {14.0f, -30.0f}, {30.0f, 0.0f}},
                             .encounter = 31.0f,
                             .opponentLooks = OPPONENTS,
                             .opponents = {{39.0f, -1.1f}, {41.5f, 0.9f}, {44.0f, -0.2f}},
                             .coins = {{.from = 8.0f, .count = 5},
                                       {.from = 16.0f, .count = 6, .spacing = 1.5f},
                                       {.from = 47.0f, .count = 5, .arcHeight = 0.6f}},
                             .pumpkins = {{9.0f, 2.4f}, {33.0f, -2.4f}, {36.0f, 2.3f}},
                             .fences = {{.from = 26.0f, .to = 37.0f, .side = 4.2f}}},
                            3.4f, 21u));
    // One opponent after a long bend to the right.
    defs.push_back(WithFirs({.name = "STRAIGHT2",
                             .path = {{10.0f, 0.0f}, {16.0f, 40.0f}, {24.0f, 0.0f}},
                             .encounter = 30.0f,
                             .opponentLooks = {OPPONENTS[1]},
                             .opponents = {{38.0f, 0.5f}},
                             .coins = {{.from = 9.0f, .count = 5, .arcHeight = 0.6f},
                                       {.from = 18.0f, .count = 7, .spacing = 1.4f},
                                       {.from = 41.0f, .count = 5}},
                             .pumpkins = {{12.0f, -2.3f}, {24.0f, 2.4f}, {34.0f, -2.2f}, {45.0f, 2.3f}},
                             .fences = {{.from = 12.0f, .to = 26.0f, .side = -4.2f}}},
                            3.0f, 31u));
    // A bonus run without a fight: an S of coins.
    defs.push_back(WithFirs({.name = "STRAIGHT3",
                             .path = {{10.0f, 0.0f}, {12.0f, 25.0f}, {12.0f, -25.0f}, {16.0f, 0.0f}},
                             .coins = {{.from = 8.0f, .count = 6},
                                       {.from = 18.0f, .count = 6, .arcHeight = 0.7f},
                                       {.from = 28.0f, .count = 6, .spacing = 1.5f},
                                       {.from = 39.0f, .count = 6, .arcHeight = 0.7f}},
                             .pumpkins = {{14.0f, 2.3f}, {23.0f, -2.3f}, {31.0f, 2.3f}, {44.0f, -2.4f}},
                             .fences = {{.from = 34.0f, .to = 48.0f, .side = 4.2f}}},
                            2.8f, 41u));
    // Three opponents, spread out, past a gentle bend to the left.
    defs.push_back(WithFirs(
        {.name = "STRAIGHT4",
         .path = {{12.0f, 0.0f}, {10.0f, -20.0f}, {30.0f, 0.0f}},
         .encounter = 27.0f,
         .opponentLooks = {OPPONENTS[2], OPPONENTS[3], OPPONENTS[0]},
         .opponents = {{35.0f, 1.2f}, {37.5f, -1.2f}, {40.5f, 0.3f}},
         .coins = {{.from = 8.0f, .count = 4},
                   {.from = 15.0f, .count = 6, .arcHeight = 0.6f},
                   {.from = 44.0f, .count = 4}},
         .pumpkins = {{10.0f, -2.3f}, {23.0f, 2.4f}, {30.0f, -2.4f}},
         .fences = {{.from = 18.0f, .to = 30.0f, .side = 4.2f}, {.from = 42.0f, .to = 51.0f, .side = -4.2f}}},
        3.2f, 51u));
    // A straight run to one opponent between fences.
    defs.push_back(WithFirs(
        {.name = "STRAIGHT5",
         .path = {{46.0f, 0.0f}},
         .encounter = 25.0f,
         .opponentLooks = {OPPONENTS[3]},
         .opponents = {{33.0f, -0.4f}},
         .coins = {{.from = 8.0f, .count = 7, .spacing = 1.5f},
                   {.from = 37.0f, .count = 5, .arcHeight = 0.7f}},
         .pumpkins = {{18.0f, 2.3f}, {29.0f, -2.3f}, {42.0f, 2.3f}},
         .fences = {{.from = 8.0f, .to = 22.0f, .side = -4.2f}, {.from = 8.0f, .to = 16.0f, .side = 4.2f}}},
        3.2f, 61u));
    // Right, then left, then a pair of opponents.
    defs.push_back(
        WithFirs({.name = "STRAIGHT6",
                  .path = {{10.0f, 0.0f}, {12.0f, 30.0f}, {8.0f, 0.0f}, {12.0f, -30.0f}, {16.0f, 0.0f}},
                  .encounter = 43.0f,
                  .opponentLooks = {OPPONENTS[0], OPPONENTS[2]},
                  .opponents = {{50.0f, 0.8f}, {52.5f, -0.9f}},
                  .coins = {{.from = 9.0f, .count = 5},
                            {.from = 21.0f, .count = 5, .arcHeight = 0.6f},
                            {.from = 32.0f, .count = 6, .spacing = 1.4f}},
                  .pumpkins = {{12.0f, 2.3f}, {27.0f, -2.3f}, {45.0f, 2.4f}},
                  .fences = {{.from = 29.0f, .to = 42.0f, .side = -4.2f}}},
                 3.0f, 71u));
    // A wide bend to the right, coins all the way, no fight.
    defs.push_back(WithFirs({.name = "STRAIGHT7",
                             .path = {{10.0f, 0.0f}, {20.0f, 45.0f}, {18.0f, 0.0f}},
                             .coins = {{.from = 8.0f, .count = 5},
                                       {.from = 14.0f, .count = 6, .arcHeight = 0.7f},
                                       {.from = 24.0f, .count = 6, .spacing = 1.4f},
                                       {.from = 36.0f, .count = 6, .arcHeight = 0.7f}},
                             .pumpkins = {{11.0f, -2.4f}, {20.0f, 2.3f}, {33.0f, -2.3f}, {42.0f, 2.3f}},
                             .fences = {{.from = 24.0f, .to = 40.0f, .side = 4.2f}}},
                            2.8f, 81u));
    // The last guard, then the gate; a short landing beyond it.
    defs.push_back(WithFirs(
        {.name = "FINISH1",
         .path = {{10.0f, 0.0f}, {10.0f, 20.0f}, {24.0f, 0.0f}},
         .encounter = 21.0f,
         .opponentLooks = {OPPONENTS[1]},
         .opponents = {{28.5f, 0.0f}},
         .coins = {{.from = 8.0f, .count = 5, .arcHeight = 0.6f}, {.from = 30.0f, .count = 3}},
         .pumpkins = {{15.0f, -2.3f}, {31.0f, 2.5f}, {31.0f, -2.5f}},
         .fences = {{.from = 24.0f, .to = 34.0f, .side = -4.2f}, {.from = 24.0f, .to = 34.0f, .side = 4.2f}},
         .finishGate = 37.0f},
        3.0f, 91u));
    return defs;
}

} // namespace

const std::vector<RoadPieceDef>& RoadPieceDefs() {
    static const std::vector<RoadPieceDef> defs = MakeDefs();
    return defs;
}

void RegisterRoadPieces(engine::Resources& resources) {
    for (const RoadPieceDef& def : RoadPieceDefs()) {
        resources.RegisterTemplate("Prefabs/Roads/" + def.name,
                                   [&def](engine::SceneObject& root) { BuildRoadPiece(root, def); });
    }
}

} // namespace content
