#pragma once

#include "game/match/QuestTrigger.h"

namespace game {

// At the entry of a road piece: the runner is now on this piece, and its
// first opponent (if it has any) becomes the match's opponent.
class RoadStartTrigger : public QuestTrigger {
public:
    bool touched = false;

protected:
    void OnPlayerEntered() override;
};

} // namespace game
