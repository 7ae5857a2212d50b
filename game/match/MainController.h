#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/GameState.h"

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
class WinConfetti;
class Bot;
class CameraMover;
class Player;
class QuestRoad;

// Runs one level of the main scene: chooses the level kind from the stored
// cool-downs, applies the colour environment, opens the main menu and owns the
// match state that input and screens consult; starts the duel or quest with
// fixed timings and leads a quest from one opponent to the next. One per load
// of the scene.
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
    std::vector<engine::Ref<WinConfetti>> playerWinConfettiList;
    engine::Ref<engine::SceneObject> fruttySelectCylinder;
    // The summer look of quest roads: a fir's second material and the ground's.
    std::shared_ptr<engine::Material> summerGroundMaterial;
    std::shared_ptr<engine::Material> summerFirMaterial;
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
    // The current opponent: the first active one at start-up, in a quest the targeted one.
    engine::Ref<Bot> bot;
    engine::Ref<Player> player;
    engine::Ref<QuestRoad> currentQuestRoad;
    int currentQuestBot = 0;

    // Start the level on the player's tap; ignored until readyToStart. The
    // player's first aim opens 6 s after StartDuel; the run starts 2.1 s after StartQuest.
    void StartDuel();
    void StartQuest();
    // 2 s after each of the player's quest throws: 1 s later the next living
    // opponent of the road (defeated ones are passed over), or back to running
    // when none is left after the current one.
    void QuestBotHit();
    // No opponent of the current road is alive (true without a road or opponents).
    bool AllQuestBotsDead() const;
    // Restarts a lost duel with full health; the player's turn comes 2 s later.
    void Rematch();
    // Drops the prize box into the scene.
    void ShowPrizeBox();
    // Tweens the pedestal's x and z scale to 7 (bigger) or 2 over 0.5 s; null does nothing.
    void ChangeCylinderSize(engine::SceneObject* cylinder, bool bigger);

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
    // The rig on mainCamera's object, else the live rig.
    CameraMover* Rig() const;
    void BeginLevel(const char* kind);
    void TargetBotLater();
    void RunOnLater();
};

} // namespace game
