#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a fighter's body hit volume: a frutty touching it deals a body hit.
class BodySphere : public engine::Component {};

} // namespace game
