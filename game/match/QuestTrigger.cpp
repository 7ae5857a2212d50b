/*
 * Passes an entry on to OnPlayerEntered only when the collider's own object carries a Player; Road
 * searches the parents for the piece.
 */
#include "game/match/QuestTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/Player.h"
#include "game/match/QuestRoad.h"

namespace game {

void QuestTrigger::OnTriggerEntered(engine::Collider& other) {
    if (other.Object().Get<Player>()) {
        OnPlayerEntered();
    }
}

QuestRoad* QuestTrigger::Road() const {
    return GetInParent<QuestRoad>();
}

} // namespace game
