#include "content/ui/screens/ScreenStyle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteGenerator.h"

#include <map>
#include <tuple>

namespace content {

namespace {

// Canvas units: the button's corner radius as a share of its height.
constexpr float BUTTON_ROUNDNESS = 0.42f;

std::shared_ptr<const engine::Sprite> ButtonSprite(glm::ivec2 size, glm::vec4 top, glm::vec4 bottom) {
    using Key = std::tuple<int, int, float, float, float, float, float, float>;
    static std::map<Key, std::shared_ptr<const engine::Sprite>> cache;
    const Key key{size.x, size.y, top.r, top.g, top.b, bottom.r, bottom.g, bottom.b};
    auto it = cache.find(key);
    if (it == cache.end()) {
        const float radius = static_cast<float>(size.y) * BUTTON_ROUNDNESS;
        it = cache.emplace(key, engine::SpriteGenerator::RoundedGradient(size.x, size.y, radius, top, bottom))
                 .first;
    }
    return it->second;
}

} // namespace

TextDef Lettering(const std::string& text, float fontSize, glm::vec4 color) {
    return {.text = text,
            .fontSize = fontSize,
            .color = color,
            .outlineWidth = fontSize * 0.09f,
            .outlineColor = ScreenStyle::INK,
            .shadowColor = {ScreenStyle::INK.r, ScreenStyle::INK.g, ScreenStyle::INK.b, 0.55f},
            .shadowOffset = {0.0f, -fontSize * 0.08f}};
}

engine::Button& AddButton(engine::World& world, engine::Transform& parent, const std::string& name,
                          const RectDef& rect, const ButtonLook& look) {
    engine::Image& face = AddImage(world, parent, name, rect,
                                   {.sprite = ButtonSprite(glm::ivec2(rect.size), look.top, look.bottom),
                                    .dropShadow = true,
                                    .raycastTarget = true});
    face.shadowColor = {ScreenStyle::INK.r, ScreenStyle::INK.g, ScreenStyle::INK.b, 0.45f};
    face.shadowOffset = {0.0f, -14.0f};
    engine::Transform& t = face.Object().GetTransform();
    // A soft highlight over the upper half gives the face its gloss.
    AddImage(world, t, "Gloss",
             {.anchorMin = {0.06f, 0.52f}, .anchorMax = {0.94f, 0.9f}, .size = {0, 0}},
             {.color = {1, 1, 1, 0.22f}, .shape = engine::Image::Shape::ROUNDED_RECT, .cornerRadius = 40});
    AddText(world, t, "Label", FULL_RECT, Lettering(look.label, look.labelSize));
    return face.Object().Add<engine::Button>();
}

std::shared_ptr<const engine::Sprite> CoinSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite = engine::SpriteGenerator::Coin(128);
    return sprite;
}

std::shared_ptr<const engine::Sprite> StarSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite = engine::SpriteGenerator::Star(256);
    return sprite;
}

std::shared_ptr<const engine::Sprite> StarSlotSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite =
        engine::SpriteGenerator::Star(256, {0.10f, 0.05f, 0.22f, 0.85f});
    return sprite;
}

std::shared_ptr<const engine::Sprite> HeartSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite = engine::SpriteGenerator::Heart(128);
    return sprite;
}

std::shared_ptr<const engine::Sprite> PowerSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite =
        engine::SpriteGenerator::Star(128, {1.0f, 0.55f, 0.15f, 1.0f}, 8, 0.55f);
    return sprite;
}

} // namespace content
