#include "content/ui/screens/ScreenArt.h"

#include "content/characters/SkinMaterials.h"
#include "content/characters/SkinPictures.h"
#include "content/ui/screens/PanelIcons.h"
#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenStyle.h"
#include "content/ui/screens/ShopArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteGenerator.h"

namespace content {

std::shared_ptr<const engine::Sprite> CogSprite() {
    // A many-toothed star; the button puts a hole in its face's colour on top.
    return CachedSprite("cog", [] { return engine::SpriteGenerator::Star(64, {1, 1, 1, 1}, 8, 0.74f); });
}

std::shared_ptr<const engine::Sprite> LeavesSprite() {
    return CachedSprite("leaves", [] {
        return engine::SpriteGenerator::Star(48, {0.3f, 0.75f, 0.2f, 1}, 5, 0.4f);
    });
}

std::shared_ptr<const engine::Sprite> PrivacyHeartSprite() {
    return CachedSprite("privacy heart", [] {
        return engine::SpriteGenerator::Heart(128, {1.0f, 0.42f, 0.55f, 1});
    });
}

std::shared_ptr<const engine::Sprite> SpeakerSprite(bool on) {
    // Each state has its own key, so that both pictures can be cached side by side.
    return CachedSprite(on ? "speaker on" : "speaker off", [on] { return SpeakerIcon(64, on); });
}

std::shared_ptr<const engine::Sprite> LevelRibbonSprite() {
    // The cache goes by size and colours, so the banner has to ask with these same values to get
    // the picture painted ahead.
    return GradientSprite(LEVEL_RIBBON_SIZE, 56, ScreenStyle::ORANGE_TOP, ScreenStyle::ORANGE_BOTTOM);
}

std::vector<std::function<void()>> ScreenArtSteps(const engine::Engine& engine) {
    std::vector<std::function<void()>> steps = {
        [] { CoinSprite(); },
        [] { StarSprite(); },
        [] { HeartSprite(); },
        [] { PlayMarkSprite(); },
        [] { CogSprite(); },
        [] { LeavesSprite(); },
        [] { PrivacyHeartSprite(); },
        [] { LevelRibbonSprite(); },
        [] { SpeakerSprite(true); },
        [] { SpeakerSprite(false); },
        [] { ShopArt::DotSprite(true); },
        [] { ShopArt::DotSprite(false); },
    };
    for (ShopArt::Cell look : {ShopArt::Cell::LOCKED, ShopArt::Cell::UNLOCKED, ShopArt::Cell::SELECTED}) {
        steps.emplace_back([look] { ShopArt::CellSprite(look); });
    }
    // The skin shop's cells, each a small 3D painting, painted ahead only
    // where they will be shown: headless, nobody asks for their pixels.
    for (const SkinLook& look : SKIN_LOOKS) {
        steps.emplace_back([&engine, type = look.type] {
            const auto picture = SkinPicture(type);
            if (engine.GetRenderer()) {
                picture->Pixels();
            }
        });
    }
    return steps;
}

} // namespace content
