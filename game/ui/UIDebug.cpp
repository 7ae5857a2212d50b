/*
 * Edits the stored player data directly and refreshes the matching widget through the hub if the
 * scene has one.
 */
#include "game/ui/UIDebug.h"

#include "engine/core/Engine.h"
#include "game/data/Var.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHealth.h"

namespace game {

void UIDebug::GetCoins() {
    // Must precede UpdateCoins, which reads the stored balance as the target of its roll.
    Var::AddPlayerCoins(DEBUG_COINS);
    if (UIController* hub = UIController::instance.Get()) {
        hub->UpdateCoins();
    }
    HideMenu();
}

void UIDebug::ClearPrefs() {
    if (engine::SettingsStore* store = engine::Engine::Current().store.get()) {
        store->DeleteAll();
    }
    HideMenu();
}

void UIDebug::IncreaseLevel() {
    const int level = Var::GetPlayerLevel() + 1;
    Var::SetPlayerLevel(level);
    if (UIController* hub = UIController::instance.Get()) {
        if (auto* bar = dynamic_cast<UIHealth*>(hub->uiPlayerHealth.Get())) {
            bar->UpdateInfo();
        }
    }
    // Tests the new level: going from 3 to 4 adds 2 strength, going from 4 to 5 adds none.
    if (level % 2 == 0) {
        Var::AddPlayerStrength(2);
    }
    HideMenu();
}

} // namespace game
