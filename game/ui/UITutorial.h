#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
} // namespace engine

namespace game {

// The dodge hint shown over the first opponent throw. The player's tap must
// reach the scene through it, so nothing in the overlay may be a raycast target.
class UITutorial : public UIScreen {
public:
    static constexpr float FADE_TIME = 0.2f; // seconds

    // Designer settings.
    engine::Ref<engine::CanvasGroup> canvas;

    void ShowMenu() override;
};

} // namespace game
