#include "content/ui/screens/LevelLayout.h"

#include "content/ui/Widgets.h"
#include "content/ui/screens/ScreenArt.h"
#include "content/ui/screens/ScreenStyle.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UILevel.h"

namespace content {

namespace {

// Canvas units, from the middle of the screen.
constexpr float BANNER_Y = 350.0f; // clear of the health bars above
constexpr glm::vec2 BANNER_SIZE{860, 300};
constexpr glm::vec2 RIBBON_SIZE = LEVEL_RIBBON_SIZE;
constexpr glm::vec2 TAIL_SIZE{170, 130};
constexpr glm::vec2 TAG_SIZE{300, 92};

} // namespace

game::UILevel& BuildLevelBanner(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& root =
        AddRect(world, canvas, "UILevel", {.position = {0, BANNER_Y}, .size = BANNER_SIZE});
    auto& banner = root.Add<game::UILevel>();
    banner.canvas = &root.Add<engine::CanvasGroup>();
    banner.canvas->blocksRaycasts = false; // the banner shows while the player may already tap
    engine::Transform& t = root.GetTransform();

    // The ribbon's folded tails peek out behind both ends.
    for (float side : {-1.0f, 1.0f}) {
        // A tail is 170 wide and its centre lies 20 inside the ribbon's end, so 65 units show and
        // 105 stay hidden, whatever the ribbon's width.
        AddImage(world, t, "Tail", {.position = {side * (RIBBON_SIZE.x * 0.5f - 20), -60}, .size = TAIL_SIZE},
                 {.color = {0.78f, 0.28f, 0.10f, 1},
                  .shape = engine::Image::Shape::ROUNDED_RECT,
                  .cornerRadius = 26});
    }
    engine::Image& band = AddImage(world, t, "Ribbon", {.position = {0, -20}, .size = RIBBON_SIZE},
                                   {.sprite = LevelRibbonSprite(), .dropShadow = true});
    banner.levelText =
        &AddText(world, band.Object().GetTransform(), "LevelText", FULL_RECT, Lettering("LEVEL 1", 118));

    // Spans y 52 to 144, just inside the banner's top edge at 150.
    engine::Image& tag = AddImage(world, t, "Tag", {.position = {0, 98}, .size = TAG_SIZE},
                                  {.color = ScreenStyle::INK,
                                   .shape = engine::Image::Shape::ROUNDED_RECT,
                                   .cornerRadius = TAG_SIZE.y / 2,
                                   .dropShadow = true});
    banner.levelType = &AddText(world, tag.Object().GetTransform(), "LevelType", FULL_RECT,
                                Lettering("DUEL", 58, ScreenStyle::GOLD));

    // Switched off last, once the component has its pointers.
    root.SetActive(false);
    return banner;
}

} // namespace content
