#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

// The privacy notice, shown once per installation (the match controller
// records it as shown before opening it). Its link button goes to
// UIController::RedirectToPrivacyWeb; closing it records nothing.
class UIGdprMenu : public UIScreen {
public:
    static constexpr float FADE_TIME = 0.2f; // seconds
    static constexpr float POP_DELAY = 0.3f;
    static constexpr float POP_TIME = 0.2f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::RectTransform> popup;

    void ShowMenu() override;
};

} // namespace game
