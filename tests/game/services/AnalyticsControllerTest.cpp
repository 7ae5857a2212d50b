/*
 * Checks how AnalyticsController reads numbers from remote texts and which events it writes.
 * Parsing is tested directly on a table of texts, whereas the win ratio is tested by starting the
 * game with saved progress and reading back the analytics lines.
 */
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"
#include "tests/support/AdvertHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

using testing_support::AdvertHarness;

TEST(AnalyticsControllerTest, RemoteTextsAreDecimalIntegersOrNothing) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"50", 50},
                 {"0", 0},
                 {"-7", -7},
                 {"", std::nullopt},
                 {" 5", std::nullopt},
                 {"5 ", std::nullopt},
                 {"+5", std::nullopt},
                 {"5.0", std::nullopt},
                 {"0x10", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsController::ParseDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(AnalyticsControllerTest, TheRewardPopUpSendsTheWinRatioAndPurchasesSendNothing) {
    // No battles give 0 instead of a division by zero, and 1 win in 3 gives 33, without the
    // fraction.
    const struct { int wins, battles, ratio; } cases[] = {{0, 0, 0}, {3, 4, 75}, {1, 3, 33}};
    for (const auto& c : cases) {
        AdvertHarness ads({.progress = {{"gdpr_shown", 1},
                                        {"reward_cooldown", 0},
                                        {"win_count", c.wins},
                                        {"battle_count", c.battles}}});
        ASSERT_TRUE(ads.RunUntilMainScene());
        ASSERT_TRUE(ads.game->RunUntil([&] { return !ads.game->TraceEvents("analytics").empty(); }, 5.0));
        // Sent after the ratio has been recorded, so finding exactly one line below proves that
        // the purchase added none.
        AnalyticsController::instance->SendPurchaseEvent("Fruity purchased", 500);
        const std::vector<nlohmann::json> lines = ads.AnalyticsLines();
        ASSERT_EQ(lines.size(), 1u) << c.wins << "/" << c.battles;
        EXPECT_EQ(lines[0]["type"], "design");
        EXPECT_EQ(lines[0]["name"], "Win Ratio");
        EXPECT_EQ(lines[0]["value"], c.ratio) << c.wins << "/" << c.battles;
    }
}

} // namespace
} // namespace game::testing
