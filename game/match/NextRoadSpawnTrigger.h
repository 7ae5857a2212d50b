#pragma once

#include "game/match/QuestTrigger.h"

namespace game {

// Asks the match for the next road piece, once, while the runner is still far
// enough from this piece's end that the new one is in place before it gets there.
class NextRoadSpawnTrigger : public QuestTrigger {
public:
    bool touched = false;

protected:
    void OnPlayerEntered() override;
};

} // namespace game
