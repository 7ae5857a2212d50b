#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/GameState.h"

#include <vector>

namespace game {

class Bot;
class Player;
class WinConfetti;

// The level as the fighters see it: its kind, the match state that decides
// what a tap does, who fights, the scene pieces a fight changes, and the few
// steps the fighters ask of the level. The match controller is the one level
// (it lives in a folder above the fighters) and installs itself as `current`.
class LevelState : public engine::Component {
public:
    // The live level; empty in a scene without one.
    static inline engine::Ref<LevelState> current;

    // Scene designer references.
    engine::Ref<engine::SceneObject> playerSaver;   // deactivated when the opponent dies
    engine::Ref<engine::SceneObject> bossExplosion; // shown when a boss without ragdoll falls
    std::vector<engine::Ref<WinConfetti>> playerWinConfettiList;

    // Run-time state.
    TracedGameState gameState;
    bool duelLevel = true;
    bool bossLevel = false;
    bool questLevel = false;
    bool gotPrize = false;
    // The current opponent: the first active one at start-up, in a quest the targeted one.
    engine::Ref<Bot> bot;
    engine::Ref<Player> player;

    // Start the level on the player's tap.
    virtual void StartDuel() = 0;
    virtual void StartQuest() = 0;
    // The player's quest throw is over: on to the next opponent, or running again.
    virtual void QuestBotHit() = 0;
    // Drops the prize box into the scene.
    virtual void ShowPrizeBox() = 0;
    // Tweens a fighter's pedestal bigger (its turn) or smaller; null does nothing.
    virtual void ChangeCylinderSize(engine::SceneObject* cylinder, bool bigger) = 0;
    // Where the quest runner steers: the first waypoint of the current road, or null.
    virtual engine::SceneObject* NextWaypoint() const = 0;
};

} // namespace game
