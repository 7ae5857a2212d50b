#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

class UIAiming;

// The one place through which the game reaches its screens: it holds a
// reference to each screen of the main scene and forwards show and hide
// requests. A screen the scene does not have is an empty reference, and
// forwarding to it does nothing. Every forwarded show or hide is traced as
// {"event":"screen","name":...,"shown":...}.
class UIController : public engine::Component {
public:
    static engine::Ref<UIController> instance;

    // Full-screen cover faded away once, on the first entry to the main scene after launch.
    engine::Ref<engine::CanvasGroup> backstage;
    engine::Ref<engine::SceneObject> pauseButton;
    engine::Ref<engine::SceneObject> settingsButton;
    // The tap prompt of the main menu.
    engine::Ref<engine::Text> tapToFight;
    // The aim meter: activating its object opens it, deactivating closes it.
    engine::Ref<UIAiming> uiAiming;
    engine::Ref<UIScreen> uiPlayerHealth;
    engine::Ref<UIScreen> uiBotHealth;
    engine::Ref<UIScreen> uiCoins;
    engine::Ref<UIScreen> uiWin;
    engine::Ref<UIScreen> uiLose;
    engine::Ref<UIScreen> uiMain;
    engine::Ref<UIScreen> uiFrutties;
    engine::Ref<UIScreen> uiSkins;
    engine::Ref<UIScreen> uiTutorial;
    engine::Ref<UIScreen> uiReward;
    engine::Ref<UIScreen> uiPause;
    engine::Ref<UIScreen> uiQuit;
    engine::Ref<UIScreen> uiDebug;
    engine::Ref<UIScreen> uiGdpr;
    engine::Ref<UIScreen> uiSettings;
    engine::Ref<UIScreen> uiPrizeBox;
    engine::Ref<UIScreen> uiLevel;

    // Shows or hides the main menu's tap prompt.
    void ShowMainMenu(bool show);
    void ShowAimer(bool show);
    // The player's health bar; both do nothing on quest levels.
    void ShowPlayerHealth(bool show);
    void UpdatePlayerHealth();
    void ShowBotHealth(bool show);
    void UpdateBotHealth();
    void UpdateCoins();

    void ShowWin();
    void HideWin();
    void ShowLose();
    void HideLose();
    void ShowPrizeBox();
    void HidePrizeBox();
    void ShowLevel();
    void HideLevel();
    void ShowReward();
    void HideReward();
    void ShowMain();
    void HideMain();
    void ShowFrutties();
    void HideFrutties();
    void ShowSkinsMenu();
    void HideSkinsMenu();
    void ShowGdprMenu();
    void HideGdprMenu();
    void ShowSettingsMenu();
    void HideSettingsMenu();
    void ShowTutorial();
    void HideTutorial();
    void ShowDebug();
    void HideDebug();
    void ShowQuit();
    void HideQuit();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Forward(const engine::Ref<UIScreen>& screen, const char* name, bool show);
    static bool QuestLevel();
};

} // namespace game
