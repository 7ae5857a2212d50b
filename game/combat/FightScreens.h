#pragma once

#include "engine/core/Ref.h"
#include "game/combat/AimType.h"

namespace game {

// The screens the fighters open, close and refresh during a fight: the aim
// meter, the health bars, the tutorial and the result screens. The screen hub
// implements it and installs itself as `current`.
class FightScreens {
public:
    // The live screens; empty in a scene without them.
    static inline engine::Ref<FightScreens> current;

    virtual void ShowAimer(bool show) = 0;
    // The aim meter's grade of this moment; PERFECT without a meter.
    virtual AimType AimGrade() const = 0;
    virtual void ShowPlayerHealth(bool show) = 0;
    virtual void UpdatePlayerHealth() = 0;
    virtual void ShowBotHealth(bool show) = 0;
    virtual void UpdateBotHealth() = 0;
    virtual void ShowTutorial() = 0;
    virtual void HideTutorial() = 0;
    virtual void ShowWin() = 0;
    virtual void ShowLose() = 0;

protected:
    ~FightScreens() = default;
};

} // namespace game
