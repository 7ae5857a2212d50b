/*
 * Paints and caches the pictures shared by several screens and sets the style of their lettering.
 * Gradients are kept in a map by look, while the fixed pictures are static locals, painted on the
 * first call. Callers share ownership of the cached sprites.
 */
#include "content/ui/screens/ScreenStyle.h"

#include "engine/ui/SpriteGenerator.h"

#include <map>
#include <tuple>

namespace content {

namespace {
// Sprite pixels per canvas unit: the default 540 x 960 window shows the 1080 x 1920 canvas at half size.
constexpr float SPRITE_SCALE = 0.5f;
} // namespace

std::shared_ptr<const engine::Sprite> GradientSprite(glm::vec2 size, float radius, glm::vec4 top,
                                                     glm::vec4 bottom) {
    using Key = std::tuple<int, int, int, float, float, float, float, float, float, float, float>;
    // Lives as long as the program and has no lock, so two threads must not be in here at once.
    static std::map<Key, std::shared_ptr<const engine::Sprite>> cache;
    // Converts to pixels and keeps at least 8 per side: 820 x 190 units give 410 x 95, and a
    // 10-unit strip gives 8 instead of 5.
    const glm::ivec2 pixels = glm::max(glm::ivec2(size * SPRITE_SCALE), glm::ivec2(8));
    // Keyed by pixels, so sizes that round to the same picture share it: widths of 100 and 101
    // units are both 50 pixels.
    const Key key{
        pixels.x, pixels.y, static_cast<int>(radius), top.r, top.g, top.b, top.a, bottom.r, bottom.g,
        bottom.b, bottom.a};
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache
                 .emplace(key, engine::SpriteGenerator::RoundedGradient(pixels.x, pixels.y,
                                                                        radius * SPRITE_SCALE, top, bottom))
                 .first;
    }
    return it->second;
}

// Outline and shadow grow with the font, so the look holds at any size: at 100 units the outline
// is 9 wide and the shadow falls 8 below.
TextDef Lettering(const std::string& text, float fontSize, glm::vec4 color) {
    return {.text = text,
            .fontSize = fontSize,
            .color = color,
            .outlineWidth = fontSize * 0.09f,
            .outlineColor = ScreenStyle::INK,
            .shadowColor = {ScreenStyle::INK.r, ScreenStyle::INK.g, ScreenStyle::INK.b, 0.55f},
            .shadowOffset = {0.0f, -fontSize * 0.08f}};
}

std::shared_ptr<const engine::Sprite> CoinSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite = engine::SpriteGenerator::Coin(96);
    return sprite;
}

std::shared_ptr<const engine::Sprite> StarSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite =
        engine::SpriteGenerator::Star(160, {1, 1, 1, 1});
    return sprite;
}

std::shared_ptr<const engine::Sprite> HeartSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite = engine::SpriteGenerator::Heart(96);
    return sprite;
}

std::shared_ptr<const engine::Sprite> PlayMarkSprite() {
    static const std::shared_ptr<const engine::Sprite> sprite =
        engine::SpriteGenerator::Star(64, {1, 1, 1, 1}, 3, 0.5f);
    return sprite;
}

} // namespace content
