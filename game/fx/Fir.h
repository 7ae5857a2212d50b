#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a tree of a quest road; the road swaps its material for the summer look.
class Fir : public engine::Component {};

} // namespace game
