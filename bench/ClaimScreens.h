// The screens over which the benchmarks fly a 150-coin claim. The victory
// screen is where such a flight is flown: its claim button flies the
// opponent's coins, and no other screen's claims reach 150 (the reward pop-up
// pays a few dozen). The main menu is the cheapest frame of the game, under
// which the flight weighs most.
#pragma once

#include "content/GameContent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIController.h"
#include "game/ui/UIEffects.h"
#include "game/ui/UIWin.h"
#include "tests/support/GameHarness.h"

#include <nlohmann/json.hpp>

namespace bench_support {

// A new claim flight every 2 s of game time: its coins start within 0.5 s and land by 1.9 s.
constexpr int CLAIM_PERIOD_FRAMES = 120;
constexpr int CLAIM_COINS = 150;

// A duel that the built-in player wins, on a data directory that makes the level a duel.
inline testing_support::GameHarness::Options WinningDuel() {
    return {.seed = 4, .progress = {{"boss_cooldown", 0}, {"gdpr_shown", 1}, {"tutorial_shown", 1}}};
}

// Plays the duel of WinningDuel() on `game` to its victory screen, then takes
// the built-in player away, so that nobody presses claim, and lets the screen
// settle: pay-out, level bar and confetti. False if the duel was not won.
inline bool ReachVictoryScreen(testing_support::GameHarness& game) {
    content::AddAutoPlayer(game.Engine(), WinningDuel().seed);
    const bool won = game.RunUntil(
        [&] {
            for (const nlohmann::json& event : game.TraceEvents("screen")) {
                if (event["name"] == "UIWin" && event["shown"] == true) {
                    return true;
                }
            }
            return false;
        },
        90.0);
    if (game::AutoPlayer* player = game.Find<game::AutoPlayer>()) {
        game.Engine().world.Destroy(player->Object());
    }
    game.RunFor(5.0);
    return won;
}

// What the victory screen's claim button flies, with CLAIM_COINS coins.
inline void ClaimFromVictoryScreen() {
    game::UIController& hub = *game::UIController::instance;
    const auto& win = dynamic_cast<const game::UIWin&>(*hub.uiWin);
    const auto& counter = dynamic_cast<const game::UICoins&>(*hub.uiCoins);
    hub.ClaimCoins(CLAIM_COINS,
                   glm::vec2(game::UIEffects::GetWorldPosition(win.coinRushStartPosition->GetTransform())),
                   glm::vec2(game::UIEffects::GetWorldPosition(counter.coinIcon->GetTransform())));
}

// A level start on the main menu, settled.
inline testing_support::GameHarness::Options MainMenu() {
    return {.progress = {{"boss_cooldown", 0}, {"gdpr_shown", 1}}};
}
inline bool ReachMainMenu(testing_support::GameHarness& game) {
    const bool booted = game.RunUntilScene("MainScene", 5.0);
    game.RunFor(3.0);
    return booted;
}

// A claim across the menu, from its middle to the top right.
inline void ClaimOverMainMenu() {
    game::UIController::instance->ClaimCoins(CLAIM_COINS, {5.4f, 9.6f}, {9.5f, 18.5f});
}

} // namespace bench_support
