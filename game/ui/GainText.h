#pragma once

#include <string>

namespace game {

// "+n": how the screens show a gain of coins or a level-up bonus. Appended
// rather than written "+" + std::to_string(n), which our compiler's optimiser
// misreads as an overlapping copy (a false -Wrestrict, an error here).
inline std::string GainText(int amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
}

} // namespace game
