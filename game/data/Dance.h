#pragma once

#include "game/data/DanceType.h"
#include "game/data/Json.h"
#include "game/data/SerializableMap.h"

namespace game {

// A catalogue record of a victory dance; `locked` says whether it is owned on
// a fresh install.
class Dance {
public:
    Dance() = default;
    Dance(DanceType type, bool locked) : type(type), locked(locked) {}

    bool operator==(const Dance& other) const = default;

    DanceType type = DanceType::DANCE1;
    bool locked = false;
};

// Owned dances. Never stored: rebuilt from the catalogue at every start.
using DanceMap = SerializableMap<DanceType, Dance>;

// {"type": int, "locked": bool}, in that order.
void to_json(Json& json, const Dance& dance);
void from_json(const Json& json, Dance& dance);

} // namespace game
