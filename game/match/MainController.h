#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/GameState.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class Camera;
class Material;
} // namespace engine

namespace game {

enum class EnvironmentType;

// Runs one level of the main scene: chooses the level kind from the stored
// cool-downs, applies the colour environment, opens the main menu and owns the
// match state that input and screens consult. One per load of the scene.
class MainController : public engine::Component {
public:
    static engine::Ref<MainController> instance;

    // Scene designer references.
    engine::Ref<engine::SceneObject> playerSaver;
    engine::Ref<engine::MeshRenderer> sphereRenderer;
    engine::Ref<engine::SceneObject> questWrapper;
    engine::Ref<engine::SceneObject> duelWrapper;
    engine::Ref<engine::SceneObject> botObject;
    std::vector<engine::Ref<engine::SceneObject>> bossObjects;
    engine::Ref<engine::SceneObject> prizeBoxWrapper;
    engine::Ref<engine::SceneObject> bossExplosion;
    engine::Ref<engine::SceneObject> fruttySelectCylinder;
    engine::Ref<engine::SceneObject> startingPoint;
    engine::Ref<engine::Camera> mainCamera;

    // Run-time state.
    TracedGameState gameState;
    bool duelLevel = true;
    bool bossLevel = false;
    bool questLevel = false;
    bool readyToStart = false;
    bool gotPrize = false;
    std::vector<std::string> roadList;
    int currentRoad = 0;
    engine::Ref<engine::SceneObject> currentQuestRoad;
    int currentQuestBot = 0;

    // The reward cool-down step: opens the reward pop-up when it runs out.
    void ShowReward();
    // The environment step: advances the environment cycle and paints the arena.
    void SetEnvironment();
    // The next entry of roadList, or "" once it is used up; advances currentRoad either way.
    std::string GetNextRoadName();
    // Lays the next quest road piece (a no-op once the list is used up).
    void AddNextRoad();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ChooseLevelKind();
    void PrepareQuestScenery();
    void ApplyEnvironment(EnvironmentType type);
};

} // namespace game
