#pragma once

#include "engine/core/Ref.h"

namespace game {

// The screens the match controller opens and closes around a fight: the menus,
// the level banner, the reward and consent pop-ups, the quit dialog. The
// screen hub implements it and installs itself as `current`.
class LevelScreens {
public:
    // The live screens; empty in a scene without them.
    static inline engine::Ref<LevelScreens> current;

    virtual void ShowMain() = 0;
    virtual void HideMain() = 0;
    // Shows or hides the main menu's tap prompt.
    virtual void ShowMainMenu(bool show) = 0;
    // A level started: the settings button gives way to the pause button.
    virtual void ShowPauseButton() = 0;
    virtual void ShowLevel() = 0;
    virtual void HideLevel() = 0;
    virtual void ShowReward() = 0;
    virtual void ShowGdprMenu() = 0;
    virtual void ShowQuit() = 0;

protected:
    ~LevelScreens() = default;
};

} // namespace game
