/*
 * Names dances and checks their stored numbers, both against one range test.
 */
#include "game/data/DanceType.h"

namespace game {

namespace {
// Members must stay contiguous from 0; value 8 gives "DANCE9", 9 gives "UNKNOWN".
constexpr int danceCount = 9;
bool IsDance(int value) {
    return value >= 0 && value < danceCount;
}
} // namespace

std::string ToString(DanceType type) {
    const int value = static_cast<int>(type);
    return IsDance(value) ? "DANCE" + std::to_string(value + 1) : "UNKNOWN";
}

void from_json(const Json& json, DanceType& type) {
    type = ReadEnum<DanceType>(json, IsDance);
}

} // namespace game
