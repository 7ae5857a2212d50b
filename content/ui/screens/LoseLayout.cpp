#include "content/ui/screens/LoseLayout.h"

#include "content/ui/Widgets.h"
#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenStyle.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/YoYoButton.h"
#include "game/ui/UILose.h"

namespace content {

namespace {

// Canvas units, from the middle of the screen.
constexpr float TITLE_Y = 420.0f;
constexpr float CONTINUE_Y = -120.0f;
constexpr float NO_THANKS_Y = -400.0f;
constexpr glm::vec2 CONTINUE_SIZE{620, 180};
constexpr glm::vec4 DEFEAT_RED{1.0f, 0.36f, 0.38f, 1.0f};

} // namespace

game::UILose& BuildLoseScreen(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& root = AddRect(world, canvas, "UILose", FULL_RECT);
    auto& lose = root.Add<game::UILose>();
    engine::Transform& t = root.GetTransform();

    // The dimmer also keeps taps away from the scene behind it.
    engine::Image& dimmer = AddImage(world, t, "Background", FULL_RECT,
                                     {.color = {0.16f, 0.03f, 0.12f, 0.84f}, .raycastTarget = true});
    lose.background = &dimmer.Object().Add<engine::CanvasGroup>();

    // Title: a broken heart over the word.
    engine::SceneObject& title =
        AddRect(world, t, "LoseText", {.position = {0, TITLE_Y}, .size = {1000, 520}});
    engine::Transform& tt = title.GetTransform();
    for (float side : {-1.0f, 1.0f}) {
        engine::Image& half =
            AddImage(world, tt, "HeartHalf", {.position = {side * 34, 150}, .size = {220, 220}},
                     {.sprite = HeartSprite(), .preserveAspect = true});
        half.fillOrigin = side < 0 ? engine::FillOrigin::LEFT : engine::FillOrigin::RIGHT;
        half.fillAmount = 0.5f;
        half.color = {0.75f, 0.72f, 0.80f, 1};
        half.Object().GetTransform().SetLocalEulerAngles({0, 0, -side * 12});
    }
    AddText(world, tt, "Title", {.position = {0, -40}, .size = {1000, 180}},
            Lettering("DEFEATED", 150, DEFEAT_RED));
    AddText(world, tt, "Subtitle", {.position = {0, -170}, .size = {1000, 80}},
            Lettering("Continue the fight?", 56));
    lose.loseText = title.Get<engine::RectTransform>();

    // Continue, paid by a video: the play mark on the button says so.
    engine::SceneObject& wrapper = AddRect(
        world, t, "ButtonWrapper", {.position = {0, CONTINUE_Y}, .size = CONTINUE_SIZE + glm::vec2(40)});
    lose.buttonWrapper = wrapper.Get<engine::RectTransform>();
    engine::SceneObject& pulse = AddRect(world, wrapper.GetTransform(), "Pulse", {.size = CONTINUE_SIZE});
    pulse.Add<game::YoYoButton>();
    engine::Button& proceed =
        AddPanelButton(world, pulse.GetTransform(), "ContinueButton", {.size = CONTINUE_SIZE}, "CONTINUE",
                       ORANGE_BUTTON, [&lose] { lose.OnRematchClicked(); });
    engine::Image& play =
        AddImage(world, proceed.Object().GetTransform(), "VideoMark",
                 {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {86, 8}, .size = {92, 92}},
                 {.sprite = PlayMarkSprite(), .preserveAspect = true});
    play.Object().GetTransform().SetLocalEulerAngles({0, 0, -90}); // tip to the right
    if (engine::Transform* label = proceed.Object().GetTransform().Find("Label")) {
        label->Object().Get<engine::RectTransform>()->anchoredPosition.x = 48; // clear of the mark
    }

    // No thanks: a quiet pill of text, never fully opaque.
    engine::Image& decline =
        AddImage(world, t, "NoThanksButton", {.position = {0, NO_THANKS_Y}, .size = {440, 110}},
                 {.color = {0, 0, 0, 0.28f},
                  .shape = engine::Image::Shape::ROUNDED_RECT,
                  .cornerRadius = 55,
                  .raycastTarget = true});
    AddText(world, decline.Object().GetTransform(), "Label", FULL_RECT, Lettering("No, thanks", 56));
    decline.Object().Add<engine::CanvasGroup>();
    engine::Button& declineButton = decline.Object().Add<engine::Button>();
    declineButton.onClick.Add([&lose] { lose.OnNoThanksClicked(); }, lose.GetLifetime());
    lose.noThanksButton = decline.Object().Get<engine::RectTransform>();
    AddKeyboardNavigation(root, &proceed);

    root.SetActive(false);
    return lose;
}

} // namespace content
