#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/UIFrutties.h"
#include "game/shop/UIMain.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"
#include "game/shop/UISkins.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// The whole game booted headless on a fresh store with `coins`, waiting in
// the main menu; the shops are opened by pressing their buttons.
class ShopFixture : public ::testing::Test {
protected:
    // `texts`: stored text values (the catalogue's lists, the selections) as an earlier run left them.
    void Boot(int coins, const std::vector<std::pair<std::string, std::string>>& texts = {}) {
        game.reset();
        directory = std::make_unique<testing_support::TempDir>(); // a fresh install each time
        {
            engine::SettingsStore store(directory->Path());
            store.SetInt("player_coins", coins);
            store.SetInt("gdpr_shown", 1);
            store.SetInt("boss_cooldown", 0);
            for (const auto& [key, value] : texts) {
                store.SetString(key, value);
            }
        }
        game = std::make_unique<testing_support::GameHarness>(
            testing_support::GameHarness::Options{.seed = 5, .dataDirectory = directory->Path()});
        ASSERT_TRUE(game->RunUntil(
            [] {
                const MainController* match = MainController::instance.Get();
                return match && match->readyToStart && match->gameState == GameState::MAIN_MENU;
            },
            10.0));
        game->RunFor(0.6); // the menu's buttons slide in
    }

    UIController& Hub() const { return *UIController::instance; }
    UIFrutties& Frutties() const { return *dynamic_cast<UIFrutties*>(Hub().uiFrutties.Get()); }
    UISkins& Skins() const { return *dynamic_cast<UISkins*>(Hub().uiSkins.Get()); }
    UIMain& Menu() const { return *dynamic_cast<UIMain*>(Hub().uiMain.Get()); }
    UIScrollMenu& Pager(const ShopScreen& shop) const { return *shop.scrollMenu; }
    GameResources& Catalogue() const { return *GameResources::instance; }

    // Presses the main menu's shop button and waits until the cells and the purchase button are in.
    void Open(ShopScreen& shop) {
        UIMain& menu = Menu();
        engine::RectTransform* button =
            &shop == &Frutties() ? menu.fruttiesButton.Get() : menu.skinsButton.Get();
        game->Click(*button->Get<engine::Button>());
        game->RunFor(1.6);
    }
    // Taps a widget's button as a player would.
    void Press(const engine::SceneObject& object) {
        engine::Button* button = object.GetInChildren<engine::Button>();
        ASSERT_NE(button, nullptr) << object.Name();
        game->Click(*button);
        game->RunFor(0.2);
    }
    void Press(const engine::Component& widget) { Press(widget.Object()); }
    void PressBuy(const ShopScreen& shop) { Press(*shop.purchaseButtonWrapper); }
    UIScrollMenuCell& Cell(const ShopScreen& shop, int page, int index) const {
        return *Pager(shop).pageList.at(page)->pageCellList.at(index);
    }
    // Waits out a page scroll started by an arrow or a swipe.
    void Settle() { game->RunFor(0.6); }

    std::unique_ptr<testing_support::TempDir> directory;
    std::unique_ptr<testing_support::GameHarness> game;
};

} // namespace game::testing
