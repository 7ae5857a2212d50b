/*
 * Turns the player's first entry into a single AddNextRoad call; the entry counts even without a
 * match.
 */
#include "game/match/NextRoadSpawnTrigger.h"

#include "game/match/MainController.h"

namespace game {

void NextRoadSpawnTrigger::OnPlayerEntered() {
    if (touched) {
        return;
    }
    touched = true;
    if (MainController* match = MainController::instance.Get()) {
        match->AddNextRoad();
    }
}

} // namespace game
