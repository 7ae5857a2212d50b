#pragma once

#include "engine/core/Component.h"

namespace game {

class QuestRoad;

// A trigger volume on a quest road piece that answers the runner only: the
// collider that enters must sit on the player fighter's own object, so the
// player's hit spheres, frutties and the opponents' bones pass through unnoticed.
class QuestTrigger : public engine::Component {
protected:
    void OnTriggerEntered(engine::Collider& other) final;
    // The runner entered; called for every entry (guards are the trigger's own).
    virtual void OnPlayerEntered() = 0;
    // The piece this trigger belongs to, or null.
    QuestRoad* Road() const;
};

} // namespace game
