/*
 * Converts a scene theme to its name and reads it back from its stored integer, with one range
 * check guarding both.
 */
#include "game/data/EnvironmentType.h"

#include <array>

namespace game {

namespace {
// Indexed by the enumeration's number, so the order must match: 2 gives "GREEN".
constexpr std::array<const char*, 5> names = {"VIOLET_BLUE", "BLUE_RED", "GREEN", "WHITE_BLACK",
                                              "ORANGE_VIOLET"};
bool IsEnvironment(int value) {
    return value >= 0 && value < static_cast<int>(names.size());
}
} // namespace

std::string ToString(EnvironmentType type) {
    const int value = static_cast<int>(type);
    return IsEnvironment(value) ? names[value] : "UNKNOWN";
}

void from_json(const Json& json, EnvironmentType& type) {
    type = ReadEnum<EnvironmentType>(json, IsEnvironment);
}

} // namespace game
