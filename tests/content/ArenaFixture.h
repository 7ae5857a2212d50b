#pragma once

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/match/MainController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace content_test {

// The whole game booted headless into the main scene, on a level of the kind
// asked for (the stored cool-downs pick it), past the controllers' start-up.
class ArenaFixture : public ::testing::Test {
protected:
    enum class Level { DUEL, BOSS };

    explicit ArenaFixture(Level level = Level::DUEL) : game({.seed = 1, .dataDirectory = "", .boot = false}) {
        engine::SettingsStore& store = *game.Engine().store;
        store.SetInt("boss_cooldown", 0);
        store.SetInt("last_boss", level == Level::DUEL ? 1 : 0);
        store.SetInt("gdpr_shown", 1);
        store.SetInt("tutorial_shown", 1);
        content::Boot(game.Engine());
        EXPECT_TRUE(game.RunUntilScene("MainScene", 10.0));
        game.RunFor(0.2);
    }

    game::MainController& Controller() { return *game::MainController::instance; }
    game::Player& ThePlayer() { return *Controller().player; }
    game::Bot& TheBot() { return *Controller().bot; }

    testing_support::LogCapture log; // missing resources would be logged here
    testing_support::GameHarness game;
};

} // namespace content_test
