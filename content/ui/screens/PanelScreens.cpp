#include "content/ui/screens/PanelScreens.h"

#include "content/ui/screens/MainMenuLayout.h"
#include "content/ui/screens/PanelsLayout.h"
#include "content/ui/screens/PrizeBoxLayout.h"
#include "content/ui/screens/RewardLayout.h"
#include "content/ui/screens/ScreenTemplates.h"
#include "engine/core/World.h"
#include "game/shop/UIMain.h"
#include "game/ui/UIController.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGdprMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIPrizeBox.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UIReward.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITutorial.h"

namespace content {

void BuildPanelScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub) {
    // Bottom to top: the overlays of a match, the menu, the pop-ups, then
    // the dialogs that may open over any of them.
    hub.uiTutorial = &BuildTutorialOverlay(world, canvas);
    game::UIMain& menu = BuildMainMenu(world, canvas);
    hub.uiMain = &menu;
    hub.tapToFight = &BuildTapPrompt(world, menu.GetTransform());
    hub.settingsButton = &BuildSettingsButton(world, menu.GetTransform());
    hub.pauseButton = &BuildPauseButton(world, canvas);
    hub.uiReward = &BuildRewardPopup(world, canvas);
    hub.uiPrizeBox = &BuildPrizeBox(world, canvas);
    hub.uiSettings = &BuildSettingsDialog(world, canvas);
    hub.uiDebug = &BuildDebugPanel(world, canvas);
    hub.uiPause = &BuildPausePanel(world, canvas);
    hub.uiGdpr = &BuildPrivacyNotice(world, canvas);
    hub.uiQuit = &BuildQuitDialog(world, canvas);
    if (!hub.coinTemplate) {
        hub.coinTemplate = FlyingCoinTemplate();
    }
}

} // namespace content
