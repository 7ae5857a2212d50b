/*
 * On the first entry, drops the front steering point of the match's current road and destroys its
 * own object, even when there is no road.
 */
#include "game/match/QuestWaypoint.h"

#include "engine/core/World.h"
#include "game/match/MainController.h"
#include "game/match/QuestRoad.h"

namespace game {

void QuestWaypoint::OnPlayerEntered() {
    if (touched) {
        return;
    }
    touched = true;
    MainController* match = MainController::instance.Get();
    if (QuestRoad* road = match ? match->currentQuestRoad.Get() : nullptr;
        road && !road->waypointList.empty()) {
        // The front entry goes whichever waypoint was touched, so they must be reached in list
        // order.
        road->waypointList.erase(road->waypointList.begin());
    }
    GetWorld().Destroy(Object());
}

} // namespace game
