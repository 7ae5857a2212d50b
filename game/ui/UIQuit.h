#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

// The quit dialog the back key opens. The game keeps running while the
// dialog pops in (0.2 s delay and 0.2 s); then every tween is paused and the
// time scale drops to 0. The match state is left alone.
class UIQuit : public UIScreen {
public:
    static constexpr float FADE_TIME = 0.2f; // seconds
    static constexpr float POP_DELAY = 0.2f;
    static constexpr float POP_TIME = 0.2f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::RectTransform> popup;

    void ShowMenu() override;
    // Always unfreezes: time scale 1 and every tween resumed, whatever was
    // paused before, and the looping sound plays on. A pop-in still running is
    // cut short and freezes nothing.
    void HideMenu() override;
    // Ends the application after this frame.
    void OnQuitClicked();

private:
    engine::Tween fade_;
    engine::Tween pop_;
};

} // namespace game
