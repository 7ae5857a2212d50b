#pragma once

#include "game/combat/RunnerTrigger.h"

namespace game {

// Marks the trigger volume of a quest road where the runner stops to fight the
// piece's opponents; it is spent on the first runner.
class EnemyEncounterTrigger : public RunnerTrigger {
public:
    void RunnerEntered(Player& runner) override;
};

} // namespace game
