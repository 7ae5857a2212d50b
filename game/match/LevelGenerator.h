#pragma once

#include <string>
#include <vector>

namespace game {

// Names of the road pieces of one quest, in running order.
class LevelGenerator {
public:
    LevelGenerator() = delete;

    // "START1", one "STRAIGHT<n>" with n in 1..7, "FINISH1".
    static std::vector<std::string> GenerateLevel();
};

} // namespace game
