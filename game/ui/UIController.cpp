#include "game/ui/UIController.h"

#include "engine/core/Engine.h"

namespace game {

engine::Ref<UIController> UIController::instance;

void UIController::OnCreate() {
    if (instance) {
        GetWorld().Destroy(Object());
        return;
    }
    instance = this;
}

void UIController::Forward(const engine::Ref<UIScreen>& screen, const char* name, bool show) {
    UIScreen* target = screen.Get();
    if (!target) {
        return;
    }
    engine::Engine::Current().trace.Emit("screen", {{"name", name}, {"shown", show}});
    if (show) {
        target->ShowMenu();
    } else {
        target->HideMenu();
    }
}

void UIController::ShowMain() { Forward(uiMain, "UIMain", true); }
void UIController::HideMain() { Forward(uiMain, "UIMain", false); }
void UIController::ShowReward() { Forward(uiReward, "UIReward", true); }
void UIController::ShowGdprMenu() { Forward(uiGdpr, "UIGdprMenu", true); }
void UIController::ShowQuit() { Forward(uiQuit, "UIQuit", true); }

} // namespace game
