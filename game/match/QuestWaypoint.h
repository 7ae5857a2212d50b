#pragma once

#include "game/match/QuestTrigger.h"

namespace game {

// A steering point of a road piece: reaching it takes the first steering
// point off the current piece's list, so the runner heads for the next, and
// removes this volume.
class QuestWaypoint : public QuestTrigger {
public:
    bool touched = false;

protected:
    void OnPlayerEntered() override;
};

} // namespace game
