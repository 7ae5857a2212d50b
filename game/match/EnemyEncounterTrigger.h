#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the trigger volume of a quest road where the runner stops to fight the piece's opponents.
class EnemyEncounterTrigger : public engine::Component {};

} // namespace game
