#include "content/ui/screens/PanelScreens.h"

#include "content/ui/screens/HudLayout.h"
#include "content/ui/screens/MainMenuLayout.h"
#include "content/ui/screens/PanelsLayout.h"
#include "content/ui/screens/PrizeBoxLayout.h"
#include "content/ui/screens/RewardLayout.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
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

namespace {

// A canvas of its own, drawn (and hit) above `main` whatever is added to
// that one later: the dialogs must cover every screen.
engine::Transform& DialogCanvas(engine::World& world, const engine::Transform& main) {
    engine::SceneObject& object = world.Create("DialogCanvas");
    auto& dialogs = object.Add<engine::Canvas>();
    if (const auto* below = main.Object().Get<engine::Canvas>()) {
        dialogs.referenceResolution = below->referenceResolution;
        dialogs.matchWidthOrHeight = below->matchWidthOrHeight;
        dialogs.sortOrder = below->sortOrder + DIALOG_SORT_OFFSET;
    } else {
        dialogs.sortOrder = DIALOG_SORT_OFFSET;
    }
    return object.GetTransform();
}

} // namespace

void BuildPanelScreens(engine::World& world, engine::Transform& canvas, game::UIController& hub) {
    // In the given canvas, bottom to top: the overlays of a match, the menu,
    // the pop-ups.
    hub.uiTutorial = &BuildTutorialOverlay(world, canvas);
    game::UIMain& menu = BuildMainMenu(world, canvas);
    hub.uiMain = &menu;
    hub.tapToFight = &BuildTapPrompt(world, menu.GetTransform());
    hub.settingsButton = &BuildSettingsButton(world, menu.GetTransform());
    hub.pauseButton = &BuildPauseButton(world, canvas);
    hub.uiReward = &BuildRewardPopup(world, canvas);
    hub.uiPrizeBox = &BuildPrizeBox(world, canvas);

    // Over everything: the dialogs.
    engine::Transform& dialogs = DialogCanvas(world, canvas);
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
