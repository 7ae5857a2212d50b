/*
 * Calls the builders of the HUD and result screens in turn and stores the objects they return in
 * the hub's fields. The sequence matters, because screens added later to the same canvas are drawn
 * over earlier ones. The coin parts go on a canvas of their own, raised by a sort offset.
 */
#include "content/ui/screens/ResultScreens.h"

#include "content/ui/Widgets.h"
#include "content/ui/screens/HudLayout.h"
#include "content/ui/screens/LevelLayout.h"
#include "content/ui/screens/LoseLayout.h"
#include "content/ui/screens/PanelScreens.h"
#include "content/ui/screens/WinLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UICoinRush.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHealth.h"
#include "game/ui/UILevel.h"
#include "game/ui/UILose.h"
#include "game/ui/UIWin.h"

namespace content {

void BuildResultScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub) {
    hub.uiPlayerHealth = &BuildHealthBar(world, canvas, PLAYER_HEALTH_BAR);
    hub.uiBotHealth = &BuildHealthBar(world, canvas, BOT_HEALTH_BAR);
    hub.uiLevel = &BuildLevelBanner(world, canvas);
    hub.uiLose = &BuildLoseScreen(world, canvas);
    hub.uiWin = &BuildWinScreen(world, canvas);
    // Over the victory screen's dimmer and the reward pop-up, so the counter is seen rolling up.
    engine::Transform& counter =
        AddCanvasAbove(world, canvas, "CounterCanvas", COUNTER_SORT_OFFSET).GetTransform();
    // The counter comes before the coin flights on the shared canvas, so the flying coins pass in
    // front of it.
    hub.uiCoins = &BuildCoinCounter(world, counter);
    hub.uiCoinRush = &BuildCoinRush(world, counter);
    hub.coinTemplate = FlyingCoinTemplate(engine::Engine::Current().resources);
    // Takes no canvas and returns nothing to the hub, since the confetti belongs to the world.
    BuildWinConfetti(world);
}

} // namespace content
