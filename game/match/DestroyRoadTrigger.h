#pragma once

#include "game/match/QuestTrigger.h"

namespace game {

// Past this volume the runner has left its piece behind for good: the piece
// is removed at the next tween update. A second entry changes nothing.
class DestroyRoadTrigger : public QuestTrigger {
protected:
    void OnPlayerEntered() override;
};

} // namespace game
