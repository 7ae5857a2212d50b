#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace game {

// The one place through which the game reaches its screens: it holds a
// reference to each screen of the main scene and forwards show and hide
// requests. A screen the scene does not have is an empty reference, and
// forwarding to it does nothing.
class UIController : public engine::Component {
public:
    static engine::Ref<UIController> instance;

    engine::Ref<engine::SceneObject> pauseButton;
    engine::Ref<engine::SceneObject> settingsButton;
    engine::Ref<UIScreen> uiMain;
    engine::Ref<UIScreen> uiReward;
    engine::Ref<UIScreen> uiQuit;
    engine::Ref<UIScreen> uiGdpr;

    void ShowMain();
    void HideMain();
    void ShowReward();
    void ShowGdprMenu();
    void ShowQuit();

protected:
    void OnCreate() override;

private:
    void Forward(const engine::Ref<UIScreen>& screen, const char* name, bool show);
};

} // namespace game
