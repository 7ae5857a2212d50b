#pragma once

#include "content/ui/screens/ResultScreens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Fader.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIHealth.h"
#include "game/ui/UILevel.h"
#include "game/ui/UILevelBar.h"
#include "game/ui/UILose.h"
#include "game/ui/UIWin.h"
#include "tests/game/combat/DuelFixture.h"

namespace game::testing {

// The small arena of DuelFixture with the real HUD, level banner and result
// screens under a canvas, wired into the hub as the main scene wires them.
// Every start-up has run when BuildScreens returns.
class ResultScreensFixture : public DuelFixture {
protected:
    void BuildScreens() { BuildScreens(Options()); }
    void BuildScreens(const Options& options) {
        Build(options);
        engine::World& world = eng.world;
        world.BeginBuild();
        canvas = &world.Create("Canvas");
        canvas->Add<engine::Canvas>();
        content::BuildResultScreens(world, canvas->GetTransform(), *hub);
        world.EndBuild();
        Step();
    }

    UIHealth& PlayerBar() const { return dynamic_cast<UIHealth&>(*hub->uiPlayerHealth); }
    UIHealth& BotBar() const { return dynamic_cast<UIHealth&>(*hub->uiBotHealth); }
    UICoins& Coins() const { return dynamic_cast<UICoins&>(*hub->uiCoins); }
    UILevel& Banner() const { return dynamic_cast<UILevel&>(*hub->uiLevel); }
    UIWin& Win() const { return dynamic_cast<UIWin&>(*hub->uiWin); }
    UILose& Lose() const { return dynamic_cast<UILose&>(*hub->uiLose); }
    UILevelBar& LevelBar() const { return *Win().uiLevelBar; }

    // The fade a screen leaves the level through, if one has begun.
    Fader* Fade() const { return eng.world.FindFirst<Fader>(); }

    static float ScaleOf(const engine::Component& widget) { return widget.GetTransform().GetLocalScale().y; }

    engine::Ref<engine::SceneObject> canvas;
};

} // namespace game::testing
