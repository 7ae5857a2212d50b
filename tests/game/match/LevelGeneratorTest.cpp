/*
 * Generates many quests and checks both their fixed shape and that the middle road is drawn evenly
 * from seven names.
 */
#include "game/match/LevelGenerator.h"

#include "tests/game/data/GameDataFixture.h"

#include <map>

namespace game {
namespace {

class LevelGeneratorTest : public testing::GameDataFixture {};

TEST_F(LevelGeneratorTest, EveryQuestIsAStartOneOfSevenStraightsAndTheFinish) {
    constexpr int QUESTS = 7000;
    std::map<std::string, int> straights;
    for (int i = 0; i < QUESTS; ++i) {
        const std::vector<std::string> roads = LevelGenerator::GenerateLevel();
        ASSERT_EQ(roads.size(), 3u);
        EXPECT_EQ(roads.front(), "START1");
        EXPECT_EQ(roads.back(), "FINISH1");
        ++straights[roads[1]];
    }
    ASSERT_EQ(straights.size(), 7u) << "STRAIGHT1..STRAIGHT7, never STRAIGHT8";
    for (int n = 1; n <= 7; ++n) {
        // The expected count is 1000 with a tolerance of 120, about four standard deviations of an
        // even draw. A wrong eighth name in place of a right one would still make seven keys, but
        // the lookup here would then insert a 0 and fail.
        EXPECT_NEAR(straights["STRAIGHT" + std::to_string(n)], QUESTS / 7, QUESTS / 7 * 0.12) << n;
    }
}

} // namespace
} // namespace game
