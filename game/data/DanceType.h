#pragma once

#include "game/data/Json.h"

#include <string>

namespace game {

// A victory dance; the member name is also the dance's animation trigger.
// The numbers are stored in the player's progress: never renumber.
enum class DanceType : int {
    DANCE1 = 0,
    DANCE2 = 1,
    DANCE3 = 2,
    DANCE4 = 3,
    DANCE5 = 4,
    DANCE6 = 5,
    DANCE7 = 6,
    DANCE8 = 7,
    DANCE9 = 8,
};

// "DANCE1".."DANCE9"; "UNKNOWN" for a value that names no member.
std::string ToString(DanceType type);
// Throws unless the value is the integer of a member.
void from_json(const Json& json, DanceType& type);

} // namespace game
