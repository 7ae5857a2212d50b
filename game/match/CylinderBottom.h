#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the bottom part of a pedestal; the match controller paints it in the environment's colours.
class CylinderBottom : public engine::Component {};

} // namespace game
