#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a fighter's head hit volume: a frutty touching it deals a head shot.
class HeadSphere : public engine::Component {};

} // namespace game
