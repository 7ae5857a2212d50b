// The victory screen of a won duel, where the benchmarks of the claim flight
// fly it: its claim button flies the opponent's coins, and it is the only
// screen whose claims reach the flight's 150 coins (the reward pop-up pays a
// few dozen).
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

} // namespace bench_support
