#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything drawn by the object's descendants to the object's rect on
// screen (its axis-aligned bounds when turned), as a scroll view's viewport
// needs. Nested masks intersect. The object's own images are not clipped.
class RectMask : public Component {};

} // namespace engine
