#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

// The level banner shown while the camera moves in: "LEVEL <n>" and the
// level kind. It unfolds vertically (its own transform's y scale) and fades.
class UILevel : public UIScreen {
public:
    // Seconds.
    static constexpr float SHOW_FADE_TIME = 0.2f;
    static constexpr float SHOW_SCALE_TIME = 0.3f;
    static constexpr float HIDE_FADE_TIME = 0.22f;
    static constexpr float HIDE_SCALE_TIME = 0.25f;

    // Designer settings.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelType; // keeps its designed text when no level flag is set
    engine::Ref<engine::CanvasGroup> canvas;

    void ShowMenu() override;
    // Folds and fades out, then deactivates.
    void HideMenu() override;
};

} // namespace game
