/*
 * On the first entry, makes its own piece the match's current road, which steering and waypoint
 * removal then use.
 */
#include "game/match/RoadStartTrigger.h"

#include "game/match/MainController.h"
#include "game/match/QuestRoad.h"

namespace game {

void RoadStartTrigger::OnPlayerEntered() {
    if (touched) {
        return;
    }
    touched = true;
    MainController* match = MainController::instance.Get();
    QuestRoad* road = Road();
    if (!match || !road) {
        return;
    }
    match->currentQuestRoad = road;
    // On a piece without opponents, match->bot keeps its previous value.
    if (!road->botList.empty()) {
        match->bot = road->botList.front();
    }
}

} // namespace game
