#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a 3D mask object; nothing in the game looks for it yet.
class Mask3D : public engine::Component {};

} // namespace game
