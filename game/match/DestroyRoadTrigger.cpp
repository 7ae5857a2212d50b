/*
 * Asks its road piece to go with no delay; without a piece, nothing happens.
 */
#include "game/match/DestroyRoadTrigger.h"

#include "game/match/QuestRoad.h"

namespace game {

void DestroyRoadTrigger::OnPlayerEntered() {
    if (QuestRoad* road = Road()) {
        road->DestroyItself(0.0f);
    }
}

} // namespace game
