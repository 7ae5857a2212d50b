#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the top part of a pedestal; the match controller paints it in the environment's colours.
class CylinderTop : public engine::Component {};

} // namespace game
