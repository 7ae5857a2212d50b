#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/FightScreens.h"
#include "game/combat/GameState.h"
#include "game/match/LevelScreens.h"
#include "game/ui/UIScreen.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

class UIAiming;
class UIHealth;

// The one place through which the game reaches its screens: it holds a
// reference to each screen of the main scene and forwards show and hide
// requests. A screen the scene does not have is an empty reference, and
// forwarding to it does nothing. Every forwarded show or hide is traced as
// {"event":"screen","name":...,"shown":...}.
//
// Its own behaviours: the first-boot cover, pausing the whole game (time
// scale 0 and every tween paused) behind the pause panel, also when the
// window loses the focus mid-level or a gamepad's Start is pressed, the back
// key's quit dialog, and the coin-claim flight.
//
// It is the screens of the fight (for the fighters) and of the level (for the
// match controller), both in folders below it, and installs itself as both.
class UIController : public engine::Component, public FightScreens, public LevelScreens {
public:
    static engine::Ref<UIController> instance;
    // Runs `fn` with the live hub; does nothing in a scene without one.
    template <class Fn> static void WithHub(Fn&& fn) {
        if (UIController* hub = instance.Get()) {
            fn(*hub);
        }
    }

    // Full-screen cover faded away once, on the first entry to the main scene after launch.
    engine::Ref<engine::CanvasGroup> backstage;
    engine::Ref<engine::SceneObject> pauseButton;
    engine::Ref<engine::SceneObject> settingsButton;
    // The tap prompt of the main menu.
    engine::Ref<engine::Text> tapToFight;
    // The aim meter: activating its object opens it, deactivating closes it.
    engine::Ref<UIAiming> uiAiming;
    // Health bars (UIHealth) and the coin counter (UICoins); the Update...
    // operations reach them only when they are of those types.
    engine::Ref<UIScreen> uiPlayerHealth;
    engine::Ref<UIScreen> uiBotHealth;
    engine::Ref<UIScreen> uiCoins;
    engine::Ref<UIScreen> uiWin;
    engine::Ref<UIScreen> uiLose;
    // Its parent is the parent of the coins flown by ClaimCoins.
    engine::Ref<engine::Component> uiCoinRush;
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
    // Template of one flying coin image.
    engine::Ref<engine::SceneObject> coinTemplate;

    // The match state Pause found; Unpause puts it back.
    GameState lastGameState = GameState::MAIN_MENU;

    // Shows or hides the main menu's tap prompt.
    void ShowMainMenu(bool show) override;
    void ShowPauseButton() override;
    void ShowAimer(bool show) override;
    // The grade uiAiming shows now.
    AimType AimGrade() const override;
    // The player's health bar; both do nothing on quest levels.
    void ShowPlayerHealth(bool show) override;
    void UpdatePlayerHealth() override;
    void ShowBotHealth(bool show) override;
    void UpdateBotHealth() override;
    void UpdateCoins();

    void ShowWin() override;
    void HideWin();
    void ShowLose() override;
    void HideLose();
    void ShowPrizeBox();
    void HidePrizeBox();
    void ShowLevel() override;
    void HideLevel() override;
    void ShowReward() override;
    void HideReward();
    void ShowMain() override;
    void HideMain() override;
    void ShowFrutties();
    void HideFrutties();
    void ShowSkinsMenu();
    void HideSkinsMenu();
    void ShowGdprMenu() override;
    void HideGdprMenu();
    void ShowSettingsMenu();
    void HideSettingsMenu();
    void ShowTutorial() override;
    void HideTutorial() override;
    void ShowDebug();
    void HideDebug();
    // The back key: with the game paused it unpauses (closing the pause
    // panel) and nothing else; with the quit dialog open it closes the
    // dialog; otherwise it opens the dialog, which freezes the game once its
    // pop-in has finished.
    void ShowQuit() override;
    void HideQuit();

    // Freezes the game behind the pause panel: the match state becomes PAUSED
    // (the previous one is kept in lastGameState), the time scale 0 and every
    // running tween and delayed call is paused, and so is the looping sound.
    // Ignored while already paused, so the saved state is never PAUSED itself.
    void Pause();
    // Restores the saved match state, time scale 1, the looping sound and the tweens, and closes the panel.
    void Unpause();

    // Writes "redirect" to the log and opens Var::privacyLink through the app's
    // link opener, traced as {"event":"link","opened":...}; when nothing could
    // open it the privacy notice shows the address instead.
    void RedirectToPrivacyWeb();

    // Plays "coins" and flies `amount` coins (at least 1, at most 150) of coinTemplate under
    // uiCoinRush's parent, between two world positions as
    // UIEffects::GetWorldPosition gives them for widgets. Only the picture:
    // callers add the coins to the store themselves.
    void ClaimCoins(int amount, glm::vec2 startPosNew, glm::vec2 finishPosNew);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // A level runs (its pause button shows) and nothing holds it already.
    bool LevelPausable() const;
    void Forward(const engine::Ref<UIScreen>& screen, const char* name, bool show);
    static bool QuestLevel();
    // The sound player's looping output (the running steps), if there is a sound player.
    static void PauseLoop(bool pause);
    UIHealth* Health(const engine::Ref<UIScreen>& bar) const;
};

} // namespace game
