// The road pieces as the level designer laid them out: what each carries,
// and that they join seamlessly at their anchors.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/combat/Bot.h"
#include "game/fx/Ground.h"
#include "game/match/DestroyRoadTrigger.h"
#include "game/match/EnemyEncounterTrigger.h"
#include "game/match/NextRoadSpawnTrigger.h"
#include "game/match/QuestFinishedTrigger.h"
#include "game/match/QuestRoad.h"
#include "game/match/QuestWaypoint.h"
#include "game/match/RoadStartTrigger.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

constexpr float RUNNER_START = 4.0f; // metres into the first piece

// Ground vertices lying on the plane through `point` across `forward`, in the frame of (point, rotation).
std::vector<glm::vec3> SectionAt(const SceneObject& ground, const glm::vec3& point,
                                 const glm::quat& rotation) {
    const engine::Mesh& mesh = *ground.Get<engine::MeshRenderer>()->mesh;
    const glm::quat back = glm::inverse(rotation);
    std::vector<glm::vec3> section;
    for (const engine::Mesh::Vertex& v : mesh.vertices) {
        const glm::vec3 local = back * (v.position - point);
        if (std::abs(local.z) < 1e-3f) {
            section.push_back(local);
        }
    }
    return section;
}

bool SameSet(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    auto within = [](const std::vector<glm::vec3>& from, const std::vector<glm::vec3>& in) {
        for (const glm::vec3& p : from) {
            bool found = false;
            for (const glm::vec3& q : in) {
                found |= glm::distance(p, q) < 1e-3f;
            }
            if (!found) {
                return false;
            }
        }
        return true;
    };
    return !a.empty() && within(a, b) && within(b, a);
}

class RoadPiecesTest : public ::testing::TestWithParam<const char*> {
protected:
    testing_support::GameHarness game{{.boot = false}};
};

TEST_P(RoadPiecesTest, CarriesItsTriggersFightAndAnchor) {
    const std::string name = GetParam();
    SceneObject* piece = game.Engine().resources.LoadTemplate("Prefabs/Roads/" + name);
    ASSERT_TRUE(piece) << name;
    const auto* road = piece->Get<game::QuestRoad>();
    ASSERT_TRUE(road && road->nextRoad) << name;
    auto count = [piece](auto* marker) {
        using T = std::remove_pointer_t<decltype(marker)>;
        return piece->GetAllInChildren<T>(true).size();
    };
    EXPECT_EQ(count(static_cast<game::RoadStartTrigger*>(nullptr)), 1u);
    EXPECT_EQ(count(static_cast<game::NextRoadSpawnTrigger*>(nullptr)), 1u);
    // The request for the next piece lies ahead of where the runner starts.
    EXPECT_GT(piece->GetInChildren<game::NextRoadSpawnTrigger>(true)->GetTransform().GetLocalPosition().z,
              RUNNER_START);

    // Steering points in running order, on the ground, each a gentle turn
    // from the way to the one before, the last by the anchor.
    ASSERT_FALSE(road->waypointList.empty());
    glm::vec3 previous{0.0f};
    glm::vec3 heading{0, 0, 1};
    for (const auto& waypoint : road->waypointList) {
        ASSERT_TRUE(waypoint && waypoint->Get<game::QuestWaypoint>());
        const glm::vec3 at = waypoint->GetTransform().GetLocalPosition();
        ASSERT_GT(glm::distance(at, previous), 1.0f);
        const glm::vec3 leg = glm::normalize(at - previous);
        EXPECT_GT(glm::dot(leg, heading), std::cos(glm::radians(30.0f))) << name;
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        previous = at;
        heading = leg;
    }
    EXPECT_LT(glm::distance(previous, road->nextRoad->GetTransform().GetLocalPosition()), 1.0f);

    // The fight: the runner stops well short of opponents that wait, asleep, on the lane.
    const auto* encounter = piece->GetInChildren<game::EnemyEncounterTrigger>(true);
    EXPECT_EQ(encounter != nullptr, !road->botList.empty()) << name;
    for (const auto& bot : road->botList) {
        ASSERT_TRUE(bot);
        EXPECT_FALSE(bot->Object().ActiveSelf());
        const float gap = glm::distance(bot->GetTransform().GetLocalPosition(),
                                        encounter->GetTransform().GetLocalPosition());
        EXPECT_GT(gap, 5.0f) << name;
        EXPECT_LT(gap, 16.0f) << name;
    }

    // Only the last piece has the gate; every other one is removed behind the runner.
    const bool last = name == "FINISH1";
    const auto* gate = piece->GetInChildren<game::QuestFinishedTrigger>(true);
    EXPECT_EQ(gate != nullptr, last);
    if (gate) {
        EXPECT_TRUE(gate->fence);
    }
    EXPECT_EQ(piece->GetInChildren<game::DestroyRoadTrigger>(true) != nullptr, !last);
}

TEST_P(RoadPiecesTest, JoinsTheNextPieceWithoutGapOrStep) {
    const std::string name = GetParam();
    SceneObject* piece = game.Engine().resources.LoadTemplate("Prefabs/Roads/" + name);
    ASSERT_TRUE(piece);
    const SceneObject* ground = &piece->GetInChildren<game::Ground>(true)->Object();
    const engine::Transform& anchor = piece->Get<game::QuestRoad>()->nextRoad->GetTransform();
    // Every piece starts with the same cross-section at its origin, heading +z,
    // and ends with it at its anchor: the next piece continues it exactly.
    const std::vector<glm::vec3> start = SectionAt(*ground, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    const std::vector<glm::vec3> end =
        SectionAt(*ground, anchor.GetLocalPosition(), anchor.GetLocalRotation());
    EXPECT_TRUE(SameSet(start, end)) << name;
    SceneObject* first = game.Engine().resources.LoadTemplate("Prefabs/Roads/START1");
    EXPECT_TRUE(SameSet(start, SectionAt(first->GetInChildren<game::Ground>(true)->Object(), glm::vec3(0.0f),
                                         glm::quat(1, 0, 0, 0))));
    // The anchor is level: the next piece neither tilts nor steps.
    EXPECT_NEAR(anchor.GetLocalPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(anchor.GetLocalRotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);

    // The floor under the runner is flush with the ground's top everywhere.
    for (const engine::BoxCollider* box : piece->GetAllInChildren<engine::BoxCollider>(true)) {
        if (box->Object().Name() == "Floor") {
            EXPECT_NEAR(box->Object().GetTransform().GetLocalPosition().y + box->size.y * 0.5f, 0.0f, 1e-4f);
        }
    }
}

TEST_P(RoadPiecesTest, FencesAndPumpkinsHaveCheaperFarCopiesInTheSamePlace) {
    const std::string name = GetParam();
    SceneObject* piece = game.Engine().resources.LoadTemplate("Prefabs/Roads/" + name);
    ASSERT_TRUE(piece);
    for (const engine::MeshRenderer* renderer : piece->GetAllInChildren<engine::MeshRenderer>(true)) {
        const std::string& part = renderer->Object().Name();
        const bool fence = part == "Fence" && renderer->Object().GetTransform().Parent() ==
                                                  &piece->GetTransform(); // not the gate's panel
        if (!fence && part != "PumpkinBody") {
            continue;
        }
        ASSERT_TRUE(renderer->farMesh) << name << " " << part;
        const engine::Mesh& near = *renderer->mesh;
        const engine::Mesh& far = *renderer->farMesh;
        EXPECT_LT(far.indices.size() * 5, near.indices.size() * 3) << name << " " << part;
        // Square corners reach a little past rounded ones; coarser lobes fall a little short.
        const float slack = fence ? 0.03f : 0.05f;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(far.BoundsMin()[axis], near.BoundsMin()[axis], slack) << name << " " << part;
            EXPECT_NEAR(far.BoundsMax()[axis], near.BoundsMax()[axis], slack) << name << " " << part;
        }
        // A fence stretch is a few spans long, so the ones out of view are culled.
        if (fence) {
            EXPECT_LT(glm::length(near.BoundsMax() - near.BoundsMin()), 7.0f) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, RoadPiecesTest,
                         ::testing::Values("START1", "STRAIGHT1", "STRAIGHT2", "STRAIGHT3", "STRAIGHT4",
                                           "STRAIGHT5", "STRAIGHT6", "STRAIGHT7", "FINISH1"));

} // namespace
