#pragma once

#include "engine/core/Ref.h"
#include "game/combat/LevelState.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class Camera;
class Material;
} // namespace engine

namespace game {

enum class EnvironmentType;
class CameraRig;
class QuestRoad;

// Runs one level of the main scene: chooses the level kind from the stored
// cool-downs, applies the colour environment, opens the main menu and owns the
// match state that input and screens consult; starts the duel or quest with
// fixed timings and leads a quest from one opponent to the next. One per load
// of the scene. The fighters reach it as their LevelState.
class MainController : public LevelState {
public:
    static engine::Ref<MainController> instance;

    // Scene designer references.
    engine::Ref<engine::MeshRenderer> sphereRenderer;
    engine::Ref<engine::SceneObject> questWrapper;
    engine::Ref<engine::SceneObject> duelWrapper;
    engine::Ref<engine::SceneObject> botObject;
    std::vector<engine::Ref<engine::SceneObject>> bossObjects;
    engine::Ref<engine::SceneObject> prizeBoxWrapper;
    engine::Ref<engine::SceneObject> fruttySelectCylinder;
    // The summer look of quest roads: a fir's second material and the ground's.
    std::shared_ptr<engine::Material> summerGroundMaterial;
    std::shared_ptr<engine::Material> summerFirMaterial;
    engine::Ref<engine::SceneObject> startingPoint;
    engine::Ref<engine::Camera> mainCamera;

    // Run-time state (the level kind, the match state and the fighters are LevelState's).
    bool readyToStart = false;
    std::vector<std::string> roadList;
    int currentRoad = 0;
    engine::Ref<QuestRoad> currentQuestRoad;
    int currentQuestBot = 0;

    // Start the level on the player's tap; ignored until readyToStart. The
    // player's first aim opens 6 s after StartDuel; the run starts 2.1 s after StartQuest.
    void StartDuel() override;
    void StartQuest() override;
    // 2 s after each of the player's quest throws: 1 s later the next living
    // opponent of the road (defeated ones are passed over), or back to running
    // when none is left after the current one.
    void QuestBotHit() override;
    // No opponent of the current road is alive (true without a road or opponents).
    bool AllQuestBotsDead() const;
    // Restarts a lost duel with full health; the player's turn comes 2 s later.
    void Rematch();
    // Drops the prize box into the scene.
    void ShowPrizeBox() override;
    // Tweens the pedestal's x and z scale to 7 (bigger) or 2 over 0.5 s; null does nothing.
    void ChangeCylinderSize(engine::SceneObject* cylinder, bool bigger) override;

    // The reward cool-down step: opens the reward pop-up when it runs out.
    void ShowReward();
    // The environment step: advances the environment cycle and paints the arena.
    void SetEnvironment();
    // The next entry of roadList, or "" once it is used up; advances currentRoad either way.
    std::string GetNextRoadName();
    // Lays the next quest road piece (a no-op once the list is used up).
    void AddNextRoad();
    // The first waypoint of currentQuestRoad, or null.
    engine::SceneObject* NextWaypoint() const override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ChooseLevelKind();
    void PrepareQuestScenery();
    void ApplyEnvironment(EnvironmentType type);
    // The rig on mainCamera's object, else the live rig.
    CameraRig* Rig() const;
    void BeginLevel(const char* kind);
    void TargetBotLater();
    void RunOnLater();
};

} // namespace game
