#pragma once

namespace game {

// Grade of a tap on the aim meter, best first. The fighters throw by it, so it
// lives with them; the meter (UIAiming::AimType) grades in it.
enum class AimType { PERFECT = 0, VERY_GOOD = 1, GOOD = 2, NORMAL = 3, BAD = 4, WORST = 5 };

} // namespace game
