#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the ground of a quest road; the road swaps its material for the summer look.
class Ground : public engine::Component {};

} // namespace game
