#pragma once

#include "engine/core/Component.h"

namespace game {

// A trigger volume in front of a fighter. A frutty crossing the one in front
// of its target hands the turn to that target and wakes its ragdoll.
class TriggerPoint : public engine::Component {
public:
    enum class Type { BEFORE_BOT = 0, BEFORE_PLAYER = 1 };

    Type type = Type::BEFORE_BOT;
};

} // namespace game
