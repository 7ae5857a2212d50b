#pragma once

#include "content/ui/screens/PanelScreens.h"
#include "content/ui/screens/ResultScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/UIMain.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGdprMenu.h"
#include "game/ui/UIHealth.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIPrizeBox.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UIReward.h"
#include "game/ui/UISettings.h"
#include "game/ui/UITutorial.h"
#include "tests/game/combat/DuelFixture.h"

#include <string>

namespace game::testing {

// The small arena of DuelFixture with the real interface of the main scene
// under a canvas: the hub's panels, main menu, reward pop-up and prize box,
// then the HUD and result screens, wired into the hub as the main scene
// wires them. Every start-up has run when BuildPanels returns; the screen is
// 1080 x 1920 pixels, one per canvas unit.
class PanelsFixture : public DuelFixture {
protected:
    void BuildPanels() { BuildPanels(Options()); }
    void BuildPanels(const Options& options) {
        Build(options);
        engine::World& world = eng.world;
        world.BeginBuild();
        canvas = &world.Create("Canvas");
        canvas->Add<engine::Canvas>();
        content::BuildPanelScreens(world, canvas->GetTransform(), *hub);
        content::BuildResultScreens(world, canvas->GetTransform(), *hub);
        world.EndBuild();
        Step();
    }

    template <class Screen> Screen& As(const engine::Ref<UIScreen>& field) const {
        return dynamic_cast<Screen&>(*field);
    }
    UIPause& Pause() const { return As<UIPause>(hub->uiPause); }
    UIQuit& Quit() const { return As<UIQuit>(hub->uiQuit); }
    UISettings& Settings() const { return As<UISettings>(hub->uiSettings); }
    UIGdprMenu& Privacy() const { return As<UIGdprMenu>(hub->uiGdpr); }
    UITutorial& Tutorial() const { return As<UITutorial>(hub->uiTutorial); }
    UIDebug& Debug() const { return As<UIDebug>(hub->uiDebug); }
    UIReward& Reward() const { return As<UIReward>(hub->uiReward); }
    UIPrizeBox& PrizeBox() const { return As<UIPrizeBox>(hub->uiPrizeBox); }
    UIMain& Menu() const { return As<UIMain>(hub->uiMain); }
    UIHealth& PlayerBar() const { return As<UIHealth>(hub->uiPlayerHealth); }
    UICoins& Coins() const { return As<UICoins>(hub->uiCoins); }

    static bool Shown(const engine::Component& screen) { return screen.Object().ActiveInHierarchy(); }
    static float ScaleOf(const engine::Component& widget) { return ScaleOf(widget.Object()); }
    static float ScaleOf(const engine::SceneObject& object) {
        return object.GetTransform().GetLocalScale().y;
    }

    // The first button named `name` under `root`, active or not.
    static engine::Button& ButtonNamed(const engine::Component& root, const std::string& name) {
        for (engine::Button* button : root.Object().GetAllInChildren<engine::Button>(true)) {
            if (button->Object().Name() == name) {
                return *button;
            }
        }
        ADD_FAILURE() << "no button " << name;
        return *root.Object().GetInChildren<engine::Button>(true);
    }
    // A player's tap on the centre of a widget: down in one frame, up in the next.
    void TapOn(const engine::Component& widget) {
        const engine::ScreenRect r = widget.Object().Get<engine::RectTransform>()->GetScreenRect();
        const glm::vec2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        eng.input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, p});
        Step();
        eng.input.PushFinger({engine::FingerEvent::Kind::UP, 0, p});
        Step();
    }
    void PressBack() {
        eng.input.PushKey(engine::Key::ESCAPE, true);
        Step();
        eng.input.PushKey(engine::Key::ESCAPE, false);
        Step();
    }

    engine::Ref<engine::SceneObject> canvas;
};

} // namespace game::testing
