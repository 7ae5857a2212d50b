#pragma once

#include "content/roads/RoadPieceDef.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace content {

// The island under a road piece, swept along its centre line.
struct IslandMeshes {
    std::shared_ptr<engine::Mesh> ground; // the top layer that the seasons recolour (snow or grass)
    std::shared_ptr<engine::Mesh> lane;   // the running lane down the middle
    std::shared_ptr<engine::Mesh> earth;  // the rocky underside the island floats on
};

IslandMeshes BuildIslandMeshes(const RoadPath& path, float islandWidth, float laneWidth);
// Posts and two rails along the path, in the piece's space, one mesh per run.
std::shared_ptr<engine::Mesh> BuildFenceMesh(const RoadPath& path, const FenceRun& run);

// A fir of about 3.4 m: submesh 0 is the trunk and the needles (vertex
// colours under a white material), submesh 1 the caps on its layers that the
// season colours (snow, or fresh green in summer).
const std::shared_ptr<engine::Mesh>& FirMesh();
// The looks a pumpkin may wear: round, tall, and carved with a face (towards -z).
const std::vector<std::shared_ptr<engine::Mesh>>& PumpkinMeshes();
// A coin standing on its edge, facing along z, 0.7 m across.
const std::shared_ptr<engine::Mesh>& CoinMesh();

// The finish gate: two striped posts, a chequered banner across the top,
// and the fence panel that hangs from the banner (its origin is the hinge).
struct GateMeshes {
    std::shared_ptr<engine::Mesh> frame;
    std::shared_ptr<engine::Mesh> fence;
};
const GateMeshes& FinishGateMeshes(float width);

} // namespace content
