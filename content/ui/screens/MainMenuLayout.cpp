#include "content/ui/screens/MainMenuLayout.h"

#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenArt.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigator.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/YoYoButton.h"
#include "game/shop/UIMain.h"

namespace content {

namespace {

using engine::Image;
using engine::Transform;

constexpr glm::vec2 SHOP_BUTTON{230, 250};
// Centred 150 units in from the right edge, a button 230 wide leaves 150 - 115 = 35 units free
// beside it.
constexpr float BUTTON_X = -150.0f; // from the right edge

// A tomato: the frutty shop's sign.
void FruttyIcon(engine::World& world, Transform& face) {
    AddImage(world, face, "Fruit", {.position = {0, 30}, .size = {130, 120}},
             {.color = {0.95f, 0.22f, 0.2f, 1}, .shape = Image::Shape::CIRCLE, .dropShadow = true});
    AddImage(world, face, "Shine", {.position = {-28, 55}, .size = {34, 24}},
             {.color = {1, 1, 1, 0.55f}, .shape = Image::Shape::CIRCLE});
    AddImage(world, face, "Leaves", {.position = {0, 92}, .size = {70, 50}},
             {.sprite = LeavesSprite(), .preserveAspect = true});
}

// A top hat: the skin shop's sign.
void HatIcon(engine::World& world, Transform& face) {
    AddImage(world, face, "Crown", {.position = {0, 50}, .size = {100, 100}},
             {.color = {0.22f, 0.16f, 0.3f, 1},
              .shape = Image::Shape::ROUNDED_RECT,
              .cornerRadius = 16,
              .dropShadow = true});
    AddImage(world, face, "Band", {.position = {0, 16}, .size = {100, 24}},
             {.color = {0.95f, 0.3f, 0.4f, 1}});
    AddImage(world, face, "Brim", {.position = {0, 0}, .size = {160, 26}},
             {.color = {0.22f, 0.16f, 0.3f, 1}, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 13});
}

// The label goes to AddPanelButton as an empty string, so that call adds no text of its own; the
// sign and a lower caption take the face instead.
engine::RectTransform& ShopButton(engine::World& world, Transform& parent, const char* name, float y,
                                  const char* label, const ButtonStyle& style, std::function<void()> onClick,
                                  void (*icon)(engine::World&, Transform&)) {
    engine::Button& button = AddPanelButton(
        world, parent, name,
        {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {BUTTON_X, y}, .size = SHOP_BUTTON}, "",
        style, std::move(onClick));
    Transform& face = button.Object().GetTransform();
    icon(world, face);
    engine::Text& caption = AddText(world, face, "Label", {.position = {0, -80}, .size = {260, 70}},
                                    {.text = label,
                                     .fontSize = 44,
                                     .color = {1, 1, 1, 1},
                                     .outlineWidth = 5,
                                     .outlineColor = style.outline});
    // The 260-unit caption box is already wider than the 230-unit button; overflow keeps a still
    // longer word on one line.
    caption.wrap = engine::TextWrap::OVERFLOW;
    return *button.Object().Get<engine::RectTransform>();
}

} // namespace

game::UIMain& BuildMainMenu(engine::World& world, Transform& canvas) {
    engine::SceneObject& root = AddRect(world, canvas, "UIMain", FULL_RECT);
    auto& menu = root.Add<game::UIMain>();
    engine::Ref<game::UIMain> target = &menu;
    auto call = [target](void (game::UIMain::*action)()) {
        return [target, action] {
            if (game::UIMain* m = target.Get()) {
                (m->*action)();
            }
        };
    };
    menu.fruttiesButton = &ShopButton(world, root.GetTransform(), "FruttiesButton", 330, "FRUTTIES",
                                      ORANGE_BUTTON, call(&game::UIMain::OnFruttiesClick), FruttyIcon);
    menu.skinsButton = &ShopButton(world, root.GetTransform(), "SkinsButton", 40, "SKINS", PURPLE_BUTTON,
                                   call(&game::UIMain::OnSkinsClick), HatIcon);
    // Enter and Space start the level here, unless the player went for a button with an arrow.
    AddKeyboardNavigation(root, nullptr).highlightOnArrow = true;
    root.SetActive(false);
    return menu;
}

engine::Text& BuildTapPrompt(engine::World& world, Transform& parent) {
    engine::Text& prompt =
        AddTitle(world, parent, "TapToFight",
                 {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 300}, .size = {1000, 180}},
                 "TAP TO FIGHT!", 104.0f, {0.85f, 0.2f, 0.3f, 1});
    auto& pulse = prompt.Object().Add<game::YoYoButton>();
    pulse.scaleTo = 1.08f;
    pulse.time = 0.6f;
    return prompt;
}

} // namespace content
