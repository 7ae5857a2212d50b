#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The pause panel. Showing and hiding only switch its object on and off: the
// hub (UIController::Pause) has already frozen the game, so an animation
// would not run.
class UIPause : public UIScreen {};

} // namespace game
