#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class InputField;
class RectTransform;
} // namespace engine

namespace game {

// The settings dialog with the player-name field. Opening puts the stored
// name into the field; closing stores whatever the field holds, as typed
// (spaces included), unless it is empty, which keeps the stored name.
class UISettings : public UIScreen {
public:
    static constexpr float FADE_TIME = 0.2f; // seconds
    static constexpr float POP_DELAY = 0.15f;
    static constexpr float POP_TIME = 0.2f;

    // Designer settings.
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::RectTransform> popup;
    engine::Ref<engine::CanvasGroup> background;

    void ShowMenu() override;
    // Stores the name, refreshes the player's health-bar line and closes.
    void HideMenu() override;
};

} // namespace game
