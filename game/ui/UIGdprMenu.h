#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// The privacy notice, shown once per installation (the match controller
// records it as shown before opening it). Its link button goes to
// UIController::RedirectToPrivacyWeb, which falls back on ShowAddress when
// no browser could be started; closing it records nothing.
class UIGdprMenu : public UIScreen {
public:
    static constexpr float FADE_TIME = 0.2f; // seconds
    static constexpr float POP_DELAY = 0.3f;
    static constexpr float POP_TIME = 0.2f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::RectTransform> popup;
    engine::Ref<engine::Text> addressLine; // hidden until a link could not be opened

    void ShowMenu() override;
    // Shows the policy's address on the card, for a player whose device
    // opened no browser to type it in elsewhere.
    void ShowAddress(const std::string& address);
};

} // namespace game
