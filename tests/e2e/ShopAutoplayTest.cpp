// The built-in player goes shopping between levels: with 2,000 coins stored
// it buys in both shops over three levels, the store keeps exactly what the
// trace says was bought and paid, and the next level uses the purchases.
#include "content/GameContent.h"
#include "engine/storage/SettingsStore.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Purchase {
    std::string shop;
    int type;
    int price;
};

struct LevelRun {
    std::vector<Purchase> purchases;
    int earned = 0;          // coins paid out by levels and rewards
    std::vector<int> thrown; // the frutty of each of the player's throws
    std::vector<std::string> hatsWornAtStart;
};

// The hats the fighter has on.
std::vector<std::string> Worn() {
    std::vector<std::string> worn;
    const game::PlayerController& body = *game::MainController::instance->player->playerController;
    for (const engine::Transform* hat : body.wearables->GetTransform().Children()) {
        if (hat->Object().ActiveSelf()) {
            worn.push_back(hat->Object().Name());
        }
    }
    return worn;
}

// One start of the game (a duel or boss level), played until the main scene loads again.
LevelRun PlayOneLevel(const std::string& dir, uint64_t seed) {
    engine::SettingsStore(dir).SetInt("boss_cooldown", 0);
    testing_support::GameHarness game({.seed = seed, .dataDirectory = dir});
    // No advert fills, so a beaten boss's prize box is left shut through its
    // "no thanks": the purchases are the only changes of what the player owns.
    game.Engine().ads.settings.fillRate = 0.0f;
    content::AddAutoPlayer(game.Engine(), seed);
    LevelRun run;
    EXPECT_TRUE(game.RunUntil(
        [] { return game::MainController::instance && game::MainController::instance->player; }, 5.0));
    game.Step();
    run.hatsWornAtStart = Worn();
    EXPECT_TRUE(game.RunUntil([&] { return game.TraceEvents("scene").size() >= 3; }, 240.0))
        << "seed " << seed << ": the level ends by loading the main scene again";
    for (const json& e : game.TraceEvents()) {
        const std::string event = e["event"];
        if (event == "purchase") {
            run.purchases.push_back({e["shop"], e["type"], e["price"]});
        } else if (event == "payout" || event == "reward") {
            run.earned += e["coins"].get<int>();
        } else if (event == "throw" && e["by"] == "player") {
            run.thrown.push_back(e["frutty"]);
        }
    }
    return run;
}

TEST(ShopAutoplayTest, ThreeLevelsBuyInBothShopsAndTheStoreHoldsWhatWasBought) {
    testing_support::TempDir dir;
    engine::SettingsStore(dir.Path()).SetInt("player_coins", 2000);
    std::vector<LevelRun> runs;
    for (uint64_t seed : {7, 14, 21}) {
        runs.push_back(PlayOneLevel(dir.Path(), seed));
    }
    int spent = 0, earned = 0;
    std::vector<Purchase> all;
    for (const LevelRun& run : runs) {
        ASSERT_EQ(run.purchases.size(), 1u) << "one shop visit per main menu, one purchase in it";
        all.push_back(run.purchases[0]);
        spent += run.purchases[0].price;
        earned += run.earned;
    }
    // Fewer owned frutties than skins or as many: the frutty shop first, then the other.
    EXPECT_EQ(all[0].shop, "frutty");
    EXPECT_EQ(all[1].shop, "skin");
    EXPECT_EQ(all[2].shop, "frutty");
    // The dearest page it can pay for: SPEEDY (GRAPE, then ORANGE) and the hats (HAT1).
    EXPECT_EQ(all[0].type, 13);
    EXPECT_EQ(all[1].type, 6);
    EXPECT_EQ(all[2].type, 14);

    engine::SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("player_coins", -1), 2000 - spent + earned)
        << "the coins drop by exactly the prices";
    const std::string frutties = store.GetString("throwable_data", "");
    const std::string skins = store.GetString("skin_data", "");
    EXPECT_NE(frutties.find(R"("m_keys":[0,13,14])"), std::string::npos) << frutties;
    EXPECT_NE(skins.find(R"("m_keys":[0,6])"), std::string::npos) << skins;
    EXPECT_EQ(store.GetString("selected_throwable", ""), "14");
    EXPECT_EQ(store.GetString("selected_skin", ""), "6");

    // The levels after each purchase use it.
    ASSERT_FALSE(runs[1].thrown.empty());
    for (int frutty : runs[1].thrown) {
        EXPECT_EQ(frutty, 13) << "level 2 throws the GRAPE bought before level 1";
    }
    EXPECT_EQ(runs[2].hatsWornAtStart, std::vector<std::string>{"HAT1"})
        << "level 3 starts with the bought hat on";
    for (int frutty : runs[2].thrown) {
        EXPECT_EQ(frutty, 14);
    }
}

} // namespace
