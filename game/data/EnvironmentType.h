#pragma once

#include "game/data/Json.h"

#include <string>

namespace game {

// A colour theme of the scene; the member name is also the name of its materials.
enum class EnvironmentType : int {
    VIOLET_BLUE = 0,
    BLUE_RED = 1,
    GREEN = 2,
    WHITE_BLACK = 3,
    ORANGE_VIOLET = 4,
};

// "VIOLET_BLUE" and so on; "UNKNOWN" for a value that names no member.
std::string ToString(EnvironmentType type);
// Throws unless the value is the integer of a member.
void from_json(const Json& json, EnvironmentType& type);

} // namespace game
