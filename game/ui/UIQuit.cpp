/*
 * Freezes the game behind the quit dialog once its pop-in has finished and unfreezes it on
 * closing. Showing and hiding share the two tween handles, so each call first stops what an
 * earlier one left running.
 */
#include "game/ui/UIQuit.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/services/SoundSingleton.h"

namespace game {

void UIQuit::ShowMenu() {
    Object().SetActive(true);
    fade_.Kill();
    pop_.Kill();
    if (engine::CanvasGroup* group = background.Get()) {
        fade_ = engine::UiTweens::FadeIn(*group, FADE_TIME);
    }
    if (engine::RectTransform* box = popup.Get()) {
        // The freeze waits for completion, because pausing every tween earlier would also stop the
        // pop-in halfway.
        pop_ = engine::UiTweens::PopIn(box->GetTransform(), POP_TIME).SetDelay(POP_DELAY).OnComplete([] {
            engine::Engine& engine = engine::Engine::Current();
            engine.tweens.PauseAll();
            engine.time.SetTimeScale(0.0f);
        });
    }
}

void UIQuit::HideMenu() {
    // Killed before the time scale is restored, so the pop-in's callback cannot set it back to 0
    // afterwards.
    fade_.Kill();
    pop_.Kill();
    engine::Engine& engine = engine::Engine::Current();
    engine.time.SetTimeScale(1.0f);
    engine.tweens.ResumeAll();
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->Pause(false); // the back key paused it when the dialog opened
    }
    Object().SetActive(false);
}

void UIQuit::OnQuitClicked() {
    engine::Engine::Current().app.Quit();
}

} // namespace game
