#include "game/match/LevelGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

std::vector<std::string> LevelGenerator::GenerateLevel() {
    engine::Random& random = engine::Engine::Current().random;
    std::vector<std::string> roads{"START1"};
    const int straightCount = random.Range(1, 2);
    int previous = 0;
    for (int i = 0; i < straightCount; ++i) {
        int n = random.Range(1, 8);
        if (n == previous) {
            n = previous == 8 ? 7 : previous + 1;
        }
        engine::Log::Debug(std::to_string(n));
        roads.push_back("STRAIGHT" + std::to_string(n));
        previous = n;
    }
    roads.push_back("FINISH1");
    return roads;
}

} // namespace game
