#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The developer panel; each action closes it.
class UIDebug : public UIScreen {
public:
    static constexpr int DEBUG_COINS = 500;

    // Adds DEBUG_COINS to the balance and rolls the coin counter.
    void GetCoins();
    // Deletes every key of the settings store (the game reads defaults from then on).
    void ClearPrefs();
    // One player level up, with the strength bonus of even levels.
    void IncreaseLevel();
};

} // namespace game
