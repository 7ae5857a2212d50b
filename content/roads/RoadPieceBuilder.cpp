#include "content/roads/RoadPieceBuilder.h"

#include "content/arena/Fighters.h"
#include "content/roads/RoadMeshes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bot.h"
#include "game/fx/Fir.h"
#include "game/fx/Ground.h"
#include "game/match/Coin.h"
#include "game/match/DestroyRoadTrigger.h"
#include "game/match/EnemyEncounterTrigger.h"
#include "game/match/NextRoadSpawnTrigger.h"
#include "game/match/Pumpkin.h"
#include "game/match/QuestFinishedTrigger.h"
#include "game/match/QuestRoad.h"
#include "game/match/QuestWaypoint.h"
#include "game/match/RoadStartTrigger.h"

#include <cmath>
#include <map>

namespace content {

namespace {

using engine::SceneObject;

// Where the triggers sit along every piece (metres from its start).
constexpr float ENTRY_AT = 1.5f;
constexpr float SPAWN_AT = 6.0f;
// The piece behind is removed once the runner is this far into the next one,
// when the camera no longer sees it.
constexpr float LEAVE_AFTER_END = 7.0f;
// The runner stops this far before the gate (and slides a little on), so the
// camera behind it sees the fence swing open.
constexpr float FINISH_BEFORE_GATE = 3.6f;
// Steering points along a bend, and one this far past its end to settle the heading.
constexpr float BEND_WAYPOINT_SPACING = 3.5f;
constexpr float SETTLE_AFTER_BEND = 3.0f;
constexpr float COIN_HEIGHT = 0.9f;
constexpr float COIN_PICKUP_RADIUS = 0.75f;
constexpr float COIN_FAR_DISTANCE = 14.0f;  // metres: beyond, a coin is a few pixels across
constexpr float FENCE_FAR_DISTANCE = 14.0f; // beyond, the rounded edges are a pixel wide
constexpr float PUMPKIN_FAR_DISTANCE = 15.0f;
constexpr float GATE_HINGE_HEIGHT = 3.9f;
constexpr float FENCE_REST_ANGLE = -4.0f; // hangs a touch forward, so it swings open away from the runner

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.GetWorld().Create(name, &parent.GetTransform());
}

void Place(SceneObject& object, const glm::vec3& position, const glm::quat& rotation) {
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
}

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// A trigger volume across the piece at `distance`, turned with the road.
template <class Trigger>
Trigger& Volume(SceneObject& root, const RoadPath& path, const std::string& name, float distance,
                const glm::vec3& size) {
    SceneObject& volume = Child(root, name);
    Place(volume, path.Point(distance, 0.0f, size.y * 0.5f), path.Heading(distance));
    volume.Add<engine::BoxCollider>(size).isTrigger = true;
    return volume.Add<Trigger>();
}

// The floor the runner runs on and the invisible walls along the island's
// edges: one box per cut of the line, each a little longer than its cut so
// that neighbours (and the next piece) overlap under a flush top.
void AddColliders(SceneObject& root, const std::vector<RoadPath::Sample>& samples, float width) {
    constexpr float OVERLAP = 0.3f;
    constexpr float FLOOR_DEPTH = 1.0f;
    constexpr float WALL_HEIGHT = 2.4f;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const glm::vec3 a = samples[i].position;
        const glm::vec3 b = samples[i + 1].position;
        const glm::vec3 chord = b - a;
        const float length = glm::length(chord);
        const float yaw = glm::degrees(std::atan2(chord.x, chord.z));
        SceneObject& floor = Child(root, "Floor");
        Place(floor, (a + b) * 0.5f + glm::vec3(0, -FLOOR_DEPTH * 0.5f, 0), Yaw(yaw));
        floor.Add<engine::BoxCollider>(glm::vec3(width, FLOOR_DEPTH, length + OVERLAP));
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& wall = Child(root, "Wall");
            wall.SetLayer(ROAD_WALL_LAYER);
            Place(wall,
                  (a + b) * 0.5f + RoadPath::Right(yaw) * (side * (width * 0.5f + 0.1f)) +
                      glm::vec3(0, WALL_HEIGHT * 0.5f, 0),
                  Yaw(yaw));
            wall.Add<engine::BoxCollider>(glm::vec3(0.2f, WALL_HEIGHT, length + OVERLAP));
        }
    }
}

// Steering points: along every bend and just past it, and at the end of the
// piece; none before the next-piece request, so that none lies behind the
// runner where it starts on the first piece.
std::vector<float> WaypointDistances(const RoadPath& path) {
    std::vector<float> at;
    float start = 0.0f;
    for (const RoadStretch& stretch : path.Stretches()) {
        if (stretch.turn != 0.0f) {
            const int steps =
                std::max(1, static_cast<int>(std::round(stretch.length / BEND_WAYPOINT_SPACING)));
            for (int i = 1; i <= steps; ++i) {
                at.push_back(start + stretch.length * static_cast<float>(i) / static_cast<float>(steps));
            }
            at.push_back(start + stretch.length + SETTLE_AFTER_BEND);
        }
        start += stretch.length;
    }
    at.push_back(path.Length() - 0.5f);
    std::vector<float> kept;
    for (float d : at) {
        if (d > SPAWN_AT && d <= path.Length() - 0.5f && (kept.empty() || d - kept.back() > 1.0f)) {
            kept.push_back(d);
        }
    }
    return kept;
}

void AddCoins(SceneObject& root, const RoadPath& path, const CoinRow& row) {
    const RoadMaterials& materials = GetRoadMaterials();
    for (int k = 0; k < row.count; ++k) {
        const float d = row.from + row.spacing * static_cast<float>(k);
        const float t = row.count > 1 ? static_cast<float>(k) / static_cast<float>(row.count - 1) : 0.5f;
        const float lift = row.arcHeight * std::sin(glm::pi<float>() * t);
        SceneObject& coin = Child(root, "Coin");
        Place(coin, path.Point(d, row.side, COIN_HEIGHT + lift), path.Heading(d));
        // Generous: the runner lags a little behind the line in the bends.
        coin.Add<engine::SphereCollider>(COIN_PICKUP_RADIUS).isTrigger = true;
        SceneObject& body = Child(coin, "CoinBody");
        auto& renderer = body.Add<engine::MeshRenderer>(CoinMesh(), materials.coin);
        renderer.farMesh = CoinFarMesh();
        renderer.farDistance = COIN_FAR_DISTANCE;
        coin.Add<game::Coin>().coinBody = &body;
    }
}

void AddPumpkin(SceneObject& root, const RoadPath& path, const RoadSpot& spot, int index) {
    SceneObject& object = Child(root, "Pumpkin");
    // Turned towards the lane, a little askew.
    const float towardsLane = spot.side > 0.0f ? -90.0f : 90.0f;
    Place(object, path.Point(spot.distance, spot.side),
          path.Heading(spot.distance) *
              Yaw(towardsLane + 180.0f + 25.0f * static_cast<float>(index % 3 - 1)));
    auto& pumpkin = object.Add<game::Pumpkin>();
    for (size_t look = 0; look < PumpkinMeshes().size(); ++look) {
        SceneObject& body = Child(object, "PumpkinBody");
        auto& renderer = body.Add<engine::MeshRenderer>(PumpkinMeshes()[look], GetRoadMaterials().painted);
        renderer.farMesh = PumpkinFarMeshes()[look];
        renderer.farDistance = PUMPKIN_FAR_DISTANCE;
        body.SetActive(false);
        pumpkin.availableBodies.emplace_back(&body);
    }
}

void AddOpponents(SceneObject& root, const RoadPath& path, const RoadPieceDef& def, game::QuestRoad& road) {
    for (size_t i = 0; i < def.opponents.size(); ++i) {
        const RoadSpot& spot = def.opponents[i];
        BotSetup setup{.look = def.opponentLooks[i % def.opponentLooks.size()]};
        BotFighter fighter = BuildBot(root.GetWorld(), &root.GetTransform(), setup);
        SceneObject& bot = *fighter.rig.root;
        // Facing the runner that comes down the lane.
        Place(bot, path.Point(spot.distance, spot.side), path.Heading(spot.distance) * Yaw(180.0f));
        bot.SetLayer(QUEST_OPPONENT_LAYER);
        auto& volume = bot.Add<engine::CapsuleCollider>(0.45f, 1.8f);
        volume.center = {0, 0.9f, 0};
        volume.isTrigger = true;
        bot.SetActive(false);
        road.botList.emplace_back(fighter.bot);
    }
}

void AddFinishGate(SceneObject& root, const RoadPath& path, float distance, float width) {
    const GateMeshes& meshes = FinishGateMeshes(width);
    SceneObject& gate = Child(root, "FinishGate");
    Place(gate, path.Point(distance, 0.0f), path.Heading(distance));
    Child(gate, "Frame").Add<engine::MeshRenderer>(meshes.frame, GetRoadMaterials().painted);
    SceneObject& hinge = Child(gate, "Fence");
    hinge.GetTransform().SetLocalPosition({0, GATE_HINGE_HEIGHT, 0});
    hinge.GetTransform().SetLocalEulerAngles({FENCE_REST_ANGLE, 0, 0});
    hinge.Add<engine::MeshRenderer>(meshes.fence, GetRoadMaterials().painted);
    auto& finish = Volume<game::QuestFinishedTrigger>(root, path, "QuestFinishedTrigger",
                                                      distance - FINISH_BEFORE_GATE, {width, 4.0f, 1.0f});
    finish.fence = &hinge;
}

// A piece's meshes are built once and shared by its copies.
template <class Meshes, class Build> const Meshes& Cached(const RoadPieceDef& def, Build build) {
    static std::map<std::string, Meshes> cache;
    auto found = cache.find(def.name);
    if (found == cache.end()) {
        found = cache.emplace(def.name, build()).first;
    }
    return found->second;
}

const IslandMeshes& IslandOf(const RoadPieceDef& def, const RoadPath& path) {
    return Cached<IslandMeshes>(def, [&] { return BuildIslandMeshes(path, def.islandWidth, def.laneWidth); });
}

const std::vector<FenceMeshes>& FencesOf(const RoadPieceDef& def, const RoadPath& path) {
    return Cached<std::vector<FenceMeshes>>(def, [&] {
        std::vector<FenceMeshes> fences;
        for (const FenceRun& run : def.fences) {
            std::vector<FenceMeshes> stretches = BuildFenceMeshes(path, run);
            fences.insert(fences.end(), stretches.begin(), stretches.end());
        }
        return fences;
    });
}

const std::shared_ptr<engine::Mesh>& FirsOf(const RoadPieceDef& def, const RoadPath& path) {
    return Cached<std::shared_ptr<engine::Mesh>>(def, [&] { return BuildFirsMesh(path, def.firs); });
}

} // namespace

const RoadMaterials& GetRoadMaterials() {
    static const RoadMaterials materials = [] {
        RoadMaterials m;
        m.painted = engine::Material::Make({1, 1, 1, 1});
        m.snowGround = engine::Material::Make({0.94f, 0.97f, 1.0f, 1});
        m.snowGround->rim = 0.35f;
        m.snowCaps = engine::Material::Make({0.97f, 0.99f, 1.0f, 1});
        m.snowCaps->rim = 0.4f;
        m.summerGround = engine::Material::Make({0.50f, 0.82f, 0.33f, 1});
        m.summerCaps = engine::Material::Make({0.36f, 0.72f, 0.30f, 1});
        m.coin = engine::Material::Make({1, 1, 1, 1});
        m.coin->specular = 0.7f;
        m.coin->rim = 0.45f;
        return m;
    }();
    return materials;
}

void BuildRoadPiece(SceneObject& root, const RoadPieceDef& def) {
    const RoadPath path(def.path);
    const RoadMaterials& materials = GetRoadMaterials();
    auto& road = root.Add<game::QuestRoad>();

    // The island.
    const IslandMeshes& island = IslandOf(def, path);
    SceneObject& ground = Child(root, "Ground");
    ground.Add<engine::MeshRenderer>(island.ground, materials.snowGround);
    ground.Add<game::Ground>();
    Child(root, "Lane").Add<engine::MeshRenderer>(island.lane, materials.painted);
    Child(root, "Earth").Add<engine::MeshRenderer>(island.earth, materials.painted);
    AddColliders(root, path.Samples(), def.islandWidth);

    // What drives the run.
    const glm::vec3 across{def.islandWidth, 4.0f, 1.0f};
    Volume<game::RoadStartTrigger>(root, path, "RoadStartTrigger", ENTRY_AT, across);
    Volume<game::NextRoadSpawnTrigger>(root, path, "NextRoadSpawnTrigger", SPAWN_AT, across);
    for (float d : WaypointDistances(path)) {
        auto& waypoint =
            Volume<game::QuestWaypoint>(root, path, "QuestWaypoint", d, across + glm::vec3(2, 1, 0.4f));
        // The runner steers for the point on the lane itself.
        waypoint.GetTransform().SetLocalPosition(path.Point(d, 0.0f));
        waypoint.Get<engine::BoxCollider>()->center = {0, 2.5f, 0};
        road.waypointList.emplace_back(&waypoint.Object());
    }
    if (def.encounter >= 0.0f) {
        Volume<game::EnemyEncounterTrigger>(root, path, "EnemyEncounterTrigger", def.encounter, across);
    }
    const RoadPath::Sample end = path.At(path.Length());
    SceneObject& next = Child(root, "NextRoad");
    Place(next, end.position, Yaw(end.yaw));
    road.nextRoad = &next;
    if (def.finishGate >= 0.0f) {
        AddFinishGate(root, path, def.finishGate, def.laneWidth + 1.6f);
    } else {
        SceneObject& leave = Child(root, "DestroyRoadTrigger");
        Place(leave, end.position + RoadPath::Forward(end.yaw) * LEAVE_AFTER_END + glm::vec3(0, 2, 0),
              Yaw(end.yaw));
        leave.Add<engine::BoxCollider>(across).isTrigger = true;
        leave.Add<game::DestroyRoadTrigger>();
    }

    // Pickups, scenery and the fight.
    for (const CoinRow& row : def.coins) {
        AddCoins(root, path, row);
    }
    if (!def.firs.empty()) {
        SceneObject& firs = Child(root, "Firs");
        firs.Add<engine::MeshRenderer>(FirsOf(def, path), materials.painted)
            .SetMaterials({materials.painted, materials.snowCaps});
        firs.Add<game::Fir>();
    }
    for (size_t i = 0; i < def.pumpkins.size(); ++i) {
        AddPumpkin(root, path, def.pumpkins[i], static_cast<int>(i));
    }
    for (const FenceMeshes& fence : FencesOf(def, path)) {
        auto& renderer = Child(root, "Fence").Add<engine::MeshRenderer>(fence.near, materials.painted);
        renderer.farMesh = fence.far;
        renderer.farDistance = FENCE_FAR_DISTANCE;
    }
    AddOpponents(root, path, def, road);
}

} // namespace content
