#include "content/ui/screens/PanelScreens.h"

#include "content/ui/screens/HudLayout.h"
#include "content/ui/screens/MainMenuLayout.h"
#include "content/ui/screens/PanelsLayout.h"
#include "content/ui/screens/PrizeBoxLayout.h"
#include "content/ui/screens/RewardLayout.h"
#include "content/ui/screens/ShopLayout.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/shop/UIFrutties.h"
#include "game/shop/UIMain.h"
#include "game/shop/UISkins.h"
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
    // In the given canvas, bottom to top: the overlays of a match, the menu,
    // the pop-ups.
    hub.uiTutorial = &BuildTutorialOverlay(world, canvas);
    game::UIMain& menu = BuildMainMenu(world, canvas);
    hub.uiMain = &menu;
    hub.tapToFight = &BuildTapPrompt(world, menu.GetTransform());
    hub.settingsButton = &BuildSettingsButton(world, menu.GetTransform());
    hub.pauseButton = &BuildPauseButton(world, canvas);

    // The shops over the HUD, with their cell models drawn above them.
    engine::Canvas& shops = AddCanvasAbove(world, canvas, "ShopCanvas", SHOP_SORT_OFFSET);
    hub.uiFrutties = &BuildFruttyShop(world, shops.GetTransform(), shops.sortOrder);
    hub.uiSkins = &BuildSkinShop(world, shops.GetTransform());

    // The pop-ups over the HUD (health bars, banner) that the main canvas gets later.
    engine::Transform& popups =
        AddCanvasAbove(world, canvas, "PopupCanvas", POPUP_SORT_OFFSET).GetTransform();
    hub.uiReward = &BuildRewardPopup(world, popups);
    hub.uiPrizeBox = &BuildPrizeBox(world, popups);

    // Over everything: the dialogs.
    engine::Transform& dialogs =
        AddCanvasAbove(world, canvas, "DialogCanvas", DIALOG_SORT_OFFSET).GetTransform();
    hub.uiSettings = &BuildSettingsDialog(world, dialogs);
    hub.uiDebug = &BuildDebugPanel(world, dialogs);
    hub.uiPause = &BuildPausePanel(world, dialogs);
    hub.uiGdpr = &BuildPrivacyNotice(world, dialogs);
    hub.uiQuit = &BuildQuitDialog(world, dialogs);
    if (!hub.coinTemplate) {
        hub.coinTemplate = FlyingCoinTemplate(engine::Engine::Current().resources);
    }
}

} // namespace content
