#include "game/ui/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/ActionSystem.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/services/SoundSingleton.h"
#include "game/ui/UIAiming.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIEffects.h"
#include "game/ui/UIGdprMenu.h"
#include "game/ui/UIHealth.h"
#include "game/ui/UILose.h"
#include "game/ui/UIPrizeBox.h"

namespace game {

engine::Ref<UIController> UIController::instance;

void UIController::OnCreate() {
    // A second hub destroys itself and returns before it touches the shared pointers or event
    // handlers, so the first one stays in charge.
    if (instance) {
        GetWorld().Destroy(Object());
        return;
    }
    instance = this;
    FightScreens::current = this;
    LevelScreens::current = this;
    // The handlers capture a raw this, which is why each is bound to the hub's lifetime.
    ActionSystem::onCoinCollected.Assign([this] { UpdateCoins(); }, GetLifetime());
    ActionSystem::onBossRewardEarned.Assign(
        [this] {
            // The cast of an empty reference is null too, so this one test covers both an absent
            // screen and one of another type.
            if (auto* prize = dynamic_cast<UIPrizeBox*>(uiPrizeBox.Get())) {
                prize->OpenBox();
            }
        },
        GetLifetime());
    ActionSystem::onContinueRewardEarned.Assign(
        [this] {
            if (auto* lose = dynamic_cast<UILose*>(uiLose.Get())) {
                lose->Rematch();
            }
        },
        GetLifetime());
}

void UIController::OnStart() {
    GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue || !catalogue->firstBoot) {
        return;
    }
    // Cleared before the cover is looked up, so a scene without a cover still uses up the first
    // boot.
    catalogue->firstBoot = false;
    engine::CanvasGroup* cover = backstage.Get();
    if (!cover) {
        return;
    }
    cover->Object().SetActive(true);
    engine::Ref<engine::CanvasGroup> ref = cover;
    // Fades from whatever alpha the cover has now down to 0 in one second, then switches its
    // object off. The callbacks test the Ref because they run in later frames.
    engine::Engine::Current()
        .tweens
        .To([ref] { return ref ? ref->alpha : 0.0f; },
            [ref](float alpha) {
                if (ref) {
                    ref->alpha = alpha;
                }
            },
            0.0f, 1.0f)
        .SetLink(cover->GetLifetime())
        .OnComplete([ref] {
            if (ref) {
                ref->Object().SetActive(false);
            }
        });
}

void UIController::OnUpdate() {
    const engine::Engine& engine = engine::Engine::Current();
    MainController* match = MainController::instance.Get();
    const bool paused = match && match->gameState == GameState::PAUSED;
    // A player who answers a message comes back to the pause panel, not to a lost duel.
    if (engine.app.HoldsWithoutFocus() && engine.input.FocusLost() && LevelPausable()) {
        Pause();
    } else if (engine.input.GetKeyDown(engine::Key::PAUSE)) {
        if (paused) {
            Unpause();
        } else if (LevelPausable()) {
            Pause();
        }
    }
}

bool UIController::LevelPausable() const {
    const engine::SceneObject* button = pauseButton.Get();
    const MainController* match = MainController::instance.Get();
    return button && button->ActiveInHierarchy() && match && match->gameState != GameState::PAUSED &&
           !engine::Engine::Current().ads.Shown();
}

// The name serves only the trace; the reference alone decides which screen reacts.
void UIController::Forward(const engine::Ref<UIScreen>& screen, const char* name, bool show) {
    // Traced even when this scene has no such screen: the request is what runs are checked by.
    engine::Engine::Current().trace.Emit("screen", {{"name", name}, {"shown", show}});
    UIScreen* target = screen.Get();
    if (!target) {
        return;
    }
    if (show) {
        target->ShowMenu();
    } else {
        target->HideMenu();
    }
}

// Without a match controller the answer is false, so the player's health bar then behaves as on a
// normal level.
bool UIController::QuestLevel() {
    MainController* match = MainController::instance.Get();
    return match && match->questLevel;
}

void UIController::ShowMainMenu(bool show) {
    if (engine::Text* prompt = tapToFight.Get()) {
        prompt->Object().SetActive(show);
    }
}

void UIController::ShowPauseButton() {
    // Each button is tested by itself, so a missing one does not keep the other from switching.
    if (engine::SceneObject* settings = settingsButton.Get()) {
        settings->SetActive(false);
    }
    if (engine::SceneObject* pause = pauseButton.Get()) {
        pause->SetActive(true);
    }
}

AimType UIController::AimGrade() const {
    const UIAiming* aimer = uiAiming.Get();
    // A scene without a meter grades each throw PERFECT, whereas a meter that lacks its marker
    // gives WORST.
    return aimer ? aimer->GetAimType() : AimType::PERFECT;
}

void UIController::ShowAimer(bool show) {
    // The meter is not a UIScreen and cannot go through Forward. Unlike there, a missing meter
    // returns before the trace, so nothing is recorded.
    UIAiming* aimer = uiAiming.Get();
    if (!aimer) {
        return;
    }
    engine::Engine::Current().trace.Emit("screen", {{"name", "UIAiming"}, {"shown", show}});
    aimer->Object().SetActive(show);
}

void UIController::ShowPlayerHealth(bool show) {
    // Tested before Forward, so a quest level leaves no trace entry for this bar either.
    if (!QuestLevel()) {
        Forward(uiPlayerHealth, "UIPlayerHealth", show);
    }
}

void UIController::ShowBotHealth(bool show) {
    Forward(uiBotHealth, "UIBotHealth", show);
}

// Null for an empty reference or a screen that is not a UIHealth; callers must test the result.
UIHealth* UIController::Health(const engine::Ref<UIScreen>& bar) const {
    return dynamic_cast<UIHealth*>(bar.Get());
}

void UIController::UpdatePlayerHealth() {
    if (QuestLevel()) {
        return;
    }
    if (UIHealth* health = Health(uiPlayerHealth)) {
        health->UpdateHealth();
    }
}

void UIController::UpdateBotHealth() {
    if (UIHealth* health = Health(uiBotHealth)) {
        health->UpdateHealth();
    }
}

void UIController::UpdateCoins() {
    if (auto* counter = dynamic_cast<UICoins*>(uiCoins.Get())) {
        counter->UpdateCoins();
    }
}

// The pairs from here on differ only in the reference and the traced name. The name is a plain
// string, so changing one alters the trace although the screen behaves the same.
void UIController::ShowWin() {
    Forward(uiWin, "UIWin", true);
}
void UIController::HideWin() {
    Forward(uiWin, "UIWin", false);
}
void UIController::ShowLose() {
    Forward(uiLose, "UILose", true);
}
void UIController::HideLose() {
    Forward(uiLose, "UILose", false);
}
void UIController::ShowPrizeBox() {
    Forward(uiPrizeBox, "UIPrizeBox", true);
}
void UIController::HidePrizeBox() {
    Forward(uiPrizeBox, "UIPrizeBox", false);
}
void UIController::ShowLevel() {
    Forward(uiLevel, "UILevel", true);
}
void UIController::HideLevel() {
    Forward(uiLevel, "UILevel", false);
}
void UIController::ShowReward() {
    Forward(uiReward, "UIReward", true);
}
void UIController::HideReward() {
    Forward(uiReward, "UIReward", false);
}
void UIController::ShowMain() {
    Forward(uiMain, "UIMain", true);
}
void UIController::HideMain() {
    Forward(uiMain, "UIMain", false);
}
void UIController::ShowFrutties() {
    Forward(uiFrutties, "UIFrutties", true);
}
void UIController::HideFrutties() {
    Forward(uiFrutties, "UIFrutties", false);
}
void UIController::ShowSkinsMenu() {
    Forward(uiSkins, "UISkins", true);
}
void UIController::HideSkinsMenu() {
    Forward(uiSkins, "UISkins", false);
}
void UIController::ShowGdprMenu() {
    Forward(uiGdpr, "UIGdprMenu", true);
}
void UIController::HideGdprMenu() {
    Forward(uiGdpr, "UIGdprMenu", false);
}
void UIController::ShowSettingsMenu() {
    Forward(uiSettings, "UISettings", true);
}
void UIController::HideSettingsMenu() {
    Forward(uiSettings, "UISettings", false);
}
void UIController::ShowTutorial() {
    Forward(uiTutorial, "UITutorial", true);
}
void UIController::HideTutorial() {
    Forward(uiTutorial, "UITutorial", false);
}
void UIController::ShowDebug() {
    Forward(uiDebug, "UIDebug", true);
}
void UIController::HideDebug() {
    Forward(uiDebug, "UIDebug", false);
}
void UIController::HideQuit() {
    Forward(uiQuit, "UIQuit", false);
}

void UIController::ShowQuit() {
    MainController* match = MainController::instance.Get();
    // Checked before the dialog, so a press while paused only undoes Pause and leaves the dialog
    // as it is.
    if (match && match->gameState == GameState::PAUSED) {
        Unpause();
        return;
    }
    // A second press must not restart the pop-in: once the dialog has frozen
    // the game, a restarted animation would never run and the game would stay
    // frozen behind an invisible dialog. The back key closes it instead.
    if (UIScreen* quit = uiQuit.Get(); quit && quit->Object().ActiveInHierarchy()) {
        HideQuit();
        return;
    }
    // The looping sound stops at once, while the freeze itself waits for the dialog's pop-in.
    PauseLoop(true);
    Forward(uiQuit, "UIQuit", true);
}

void UIController::Pause() {
    MainController* match = MainController::instance.Get();
    // Without a match controller there is no state to save, but time, tweens and sound still stop
    // below.
    if (match) {
        // Without this return a second call would save PAUSED, and Unpause would then put PAUSED
        // back and leave the match stuck.
        if (match->gameState == GameState::PAUSED) {
            return;
        }
        lastGameState = match->gameState;
        match->gameState = GameState::PAUSED;
    }
    PauseLoop(true);
    engine::Engine& engine = engine::Engine::Current();
    engine.time.SetTimeScale(0.0f);
    // Runs before the panel is shown; in the other order it would also catch any tween that
    // ShowMenu starts.
    engine.tweens.PauseAll();
    Forward(uiPause, "UIPause", true);
}

void UIController::Unpause() {
    if (MainController* match = MainController::instance.Get()) {
        // Written without checking that the game is paused, so call this only after Pause. Before
        // the first Pause it would set MAIN_MENU.
        match->gameState = lastGameState;
    }
    engine::Engine& engine = engine::Engine::Current();
    engine.time.SetTimeScale(1.0f);
    PauseLoop(false);
    engine.tweens.ResumeAll();
    Forward(uiPause, "UIPause", false);
}

void UIController::RedirectToPrivacyWeb() {
    engine::Log::Debug("redirect");
    engine::Engine& engine = engine::Engine::Current();
    const bool opened = engine.app.OpenUrl(Var::privacyLink);
    engine.trace.Emit("link", {{"opened", opened}});
    // Nothing opened: the address at least, so the player can look it up elsewhere.
    if (auto* notice = dynamic_cast<UIGdprMenu*>(uiGdpr.Get()); notice && !opened) {
        notice->ShowAddress(Var::privacyLink);
    }
}

void UIController::PauseLoop(bool pause) {
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->Pause(pause);
    }
}

void UIController::ClaimCoins(int amount, glm::vec2 startPosNew, glm::vec2 finishPosNew) {
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlaySound("coins");
    }
    // Used only to find its parent, which makes the coins siblings of the rush object. Without it
    // they get no parent.
    engine::Component* rush = uiCoinRush.Get();
    UIEffects::flyToObject({
        .startPos = {startPosNew.x, startPosNew.y, 0.0f},
        .finishPos = {finishPosNew.x, finishPosNew.y, 0.0f},
        .objectTemplate = coinTemplate,
        .parent = rush ? rush->GetTransform().Parent() : nullptr,
        .count = amount,
        .xOffset = 0.0f,
        .rotation = {180.0f, 360.0f},
        .size = 1.0f,
    });
}

} // namespace game
