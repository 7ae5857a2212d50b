#include "content/ui/screens/PanelKit.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/fx/AnimatedButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace content {

namespace {

constexpr float LIP = 14.0f; // canvas units of the darker edge under a button's face

glm::vec4 Darker(glm::vec4 c, float f) {
    return {glm::vec3(c) * f, c.a};
}

constexpr int GRADIENT_STEPS = 64; // texels from top to bottom

} // namespace

std::shared_ptr<const engine::Sprite>
CachedSprite(const std::string& key, const std::function<std::shared_ptr<engine::Sprite>()>& paint) {
    // The map lasts for the whole run and holds a share of each sprite, so sprites stay alive even
    // when no image uses them. A key must stand for one picture: on a hit the paint function is
    // not run, whatever it would draw.
    static std::map<std::string, std::shared_ptr<const engine::Sprite>> cache;
    auto& sprite = cache[key];
    // A paint that returned null leaves an empty entry, so the next call with that key tries
    // again.
    if (!sprite) {
        sprite = paint();
    }
    return sprite;
}

std::shared_ptr<const engine::Sprite> VerticalGradient(glm::vec4 top, glm::vec4 bottom) {
    char key[128];
    std::snprintf(key, sizeof key, "gradient %.3f %.3f %.3f %.3f / %.3f %.3f %.3f %.3f", top.r, top.g, top.b,
                  top.a, bottom.r, bottom.g, bottom.b, bottom.a);
    return CachedSprite(
        key, [top, bottom] { return engine::Sprite::VerticalGradient(top, bottom, GRADIENT_STEPS); });
}

ImageDef GradientLook(glm::vec4 top, glm::vec4 bottom, float cornerRadius) {
    return {.shape = engine::Image::Shape::ROUNDED_RECT,
            .cornerRadius = cornerRadius,
            .sprite = VerticalGradient(top, bottom)};
}

engine::Button& AddPanelButton(engine::World& world, engine::Transform& parent, const std::string& name,
                               const RectDef& rect, const std::string& label, const ButtonStyle& style,
                               std::function<void()> onClick, float fontSize) {
    // The shorter side sets the rounding: 560 x 170 gives 170 * 0.36 = 61.2.
    const float radius = std::min(rect.size.x, rect.size.y) * 0.36f;
    // The lip is the button's hit area, so a press on the edge still counts.
    engine::Image& lip = AddImage(world, parent, name, rect,
                                  {.color = Darker(style.bottom, 0.72f),
                                   .shape = engine::Image::Shape::ROUNDED_RECT,
                                   .cornerRadius = radius,
                                   .dropShadow = true,
                                   .raycastTarget = true});
    engine::Transform& t = lip.Object().GetTransform();
    // The face is 14 units shorter than the lip and raised by 7, so the top edges meet and all 14
    // units show below: on a 170-unit button the face is 156 high.
    AddImage(world, t, "Face",
             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, LIP * 0.5f}, .size = {0, -LIP}},
             GradientLook(style.top, style.bottom, radius));
    // A soft gloss across the upper half.
    AddImage(world, t, "Gloss",
             {.anchorMin = {0, 0.55f}, .anchorMax = {1, 1}, .position = {0, -6}, .size = {-36, -22}},
             {.color = {1, 1, 1, 0.22f},
              .shape = engine::Image::Shape::ROUNDED_RECT,
              .cornerRadius = radius * 0.6f});
    // The label is raised by the same 7 units, to sit in the middle of the face and not of the
    // whole button.
    if (!label.empty()) {
        AddText(world, t, "Label",
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, LIP * 0.5f}, .size = {-24, 0}},
                {.text = label,
                 .fontSize = fontSize,
                 .color = {1, 1, 1, 1},
                 .outlineWidth = 6.0f,
                 .outlineColor = style.outline,
                 .shadowColor = {0, 0, 0, 0.25f},
                 .shadowOffset = {0, -6}});
    }
    auto& button = lip.Object().Add<engine::Button>();
    button.targetImage = &lip;
    button.tintOnPress = false; // the shrink is the feedback
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    lip.Object().Add<game::AnimatedButton>();
    return button;
}

engine::ButtonNavigator& AddKeyboardNavigation(engine::SceneObject& root, engine::Button* first) {
    auto& navigator = root.Add<engine::ButtonNavigator>();
    navigator.defaultButton = first;
    return navigator;
}

engine::Button& AddRoundButton(engine::World& world, engine::Transform& parent, const std::string& name,
                               const RectDef& rect, const ButtonStyle& style, std::function<void()> onClick) {
    engine::Image& rim = AddImage(world, parent, name, rect,
                                  {.color = {1, 1, 1, 1},
                                   .shape = engine::Image::Shape::CIRCLE,
                                   .dropShadow = true,
                                   .raycastTarget = true});
    // The face is 20 units smaller than the white rim in both directions, which leaves a ring 10
    // units wide.
    AddImage(world, rim.Object().GetTransform(), "Face",
             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}},
             {.color = style.bottom, .shape = engine::Image::Shape::CIRCLE});
    // The gloss is not stretched but computed from the given size: a 150 x 150 button gets a 93 x
    // 54 oval raised by 24.
    AddImage(
        world, rim.Object().GetTransform(), "Gloss",
        {.anchorMin = {0.5f, 0.5f},
         .anchorMax = {0.5f, 0.5f},
         .position = {0, rect.size.y * 0.16f},
         .size = rect.size * glm::vec2(0.62f, 0.36f)},
        {.color = Darker(style.top, 1.0f) * glm::vec4(1, 1, 1, 0.7f), .shape = engine::Image::Shape::CIRCLE});
    auto& button = rim.Object().Add<engine::Button>();
    button.tintOnPress = false;
    // An empty function is not registered; the caller can add a handler to the returned button
    // later, as the settings dialog does for its sound switch.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    rim.Object().Add<game::AnimatedButton>();
    return button;
}

engine::CanvasGroup& AddDimmer(engine::World& world, engine::Transform& parent, float alpha) {
    engine::Image& dim = AddImage(world, parent, "Background", FULL_RECT,
                                  {.color = {0.08f, 0.03f, 0.14f, alpha}, .raycastTarget = true});
    return dim.Object().Add<engine::CanvasGroup>();
}

engine::Image& AddCard(engine::World& world, engine::Transform& parent, const std::string& name,
                       const RectDef& rect, const std::string& title, const ButtonStyle& header) {
    ImageDef look = GradientLook(CARD_TOP, CARD_BOTTOM, 56);
    look.dropShadow = true;
    look.raycastTarget = true;
    engine::Image& card = AddImage(world, parent, name, rect, look);
    card.shadowOffset = {0, -18};
    card.shadowSoftness = 26;
    card.shadowColor = {0, 0, 0, 0.4f};
    engine::Transform& t = card.Object().GetTransform();
    // The band is centred on the card's top edge, so half of its 150 units stands above the card
    // and the other 75 cover its top. A card 900 wide gets a band of 780, 60 short on both sides.
    const glm::vec2 band{rect.size.x - 120.0f, 150.0f};
    ImageDef headerLook = GradientLook(header.top, header.bottom, 48);
    headerLook.dropShadow = true;
    engine::Image& ribbon = AddImage(
        world, t, "Header",
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, 0}, .size = band}, headerLook);
    AddTitle(world, ribbon.Object().GetTransform(), "Title",
             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-30, 0}}, title, 84.0f, header.outline);
    return card;
}

engine::Text& AddTitle(engine::World& world, engine::Transform& parent, const std::string& name,
                       const RectDef& rect, const std::string& text, float fontSize, glm::vec4 outline) {
    return AddText(world, parent, name, rect,
                   {.text = text,
                    .fontSize = fontSize,
                    .color = {1, 1, 1, 1},
                    .outlineWidth = 8.0f,
                    .outlineColor = outline,
                    .shadowColor = {0, 0, 0, 0.3f},
                    .shadowOffset = {0, -8}});
}

} // namespace content
