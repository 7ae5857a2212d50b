#pragma once

#include "engine/core/Component.h"

namespace game {

class Player;

// A trigger volume of a quest road that the running player reacts to. The
// road pieces live in a folder above the fighters, so each one names the
// player's reaction to it rather than the player testing for every kind.
class RunnerTrigger : public engine::Component {
public:
    virtual void RunnerEntered(Player& runner) = 0;
};

} // namespace game
