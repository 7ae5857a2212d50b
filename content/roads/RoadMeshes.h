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
// A stretch of fence, posts and two rails along the path in the piece's
// space, and the same stretch with square edges for when it is far away.
struct FenceMeshes {
    std::shared_ptr<engine::Mesh> near;
    std::shared_ptr<engine::Mesh> far;
};
// A fence run cut into stretches of a few spans, so that the stretches out
// of view are not drawn and the distant ones draw square.
std::vector<FenceMeshes> BuildFenceMeshes(const RoadPath& path, const FenceRun& run);

// The firs of a piece merged into one mesh, each about 3.4 m tall at size 1:
// submesh 0 holds the trunks and the needles (vertex colours under a white
// material), submesh 1 the caps on their layers that the season colours (snow,
// or fresh green in summer). One renderer draws them all.
std::shared_ptr<engine::Mesh> BuildFirsMesh(const RoadPath& path, const std::vector<TreeSpot>& trees);
// The looks a pumpkin may wear: round, tall, and carved with a face (towards -z).
const std::vector<std::shared_ptr<engine::Mesh>>& PumpkinMeshes();
// The same looks, in the same order, with coarser lobes for pumpkins far away.
const std::vector<std::shared_ptr<engine::Mesh>>& PumpkinFarMeshes();
// A coin standing on its edge, facing along z, 0.7 m across.
const std::shared_ptr<engine::Mesh>& CoinMesh();
// The same coin as a plain disc, for coins far down the road.
const std::shared_ptr<engine::Mesh>& CoinFarMesh();

// The finish gate: two striped posts, a chequered banner across the top,
// and the fence panel that hangs from the banner (its origin is the hinge).
struct GateMeshes {
    std::shared_ptr<engine::Mesh> frame;
    std::shared_ptr<engine::Mesh> fence;
};
const GateMeshes& FinishGateMeshes(float width);

} // namespace content
