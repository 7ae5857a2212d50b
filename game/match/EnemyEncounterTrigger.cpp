/*
 * Starts the encounter first, then destroys its own object, volume included.
 */
#include "game/match/EnemyEncounterTrigger.h"

#include "engine/core/World.h"
#include "game/combat/Player.h"

namespace game {

void EnemyEncounterTrigger::RunnerEntered(Player& runner) {
    runner.MeetOpponents();
    GetWorld().Destroy(Object());
}

} // namespace game
