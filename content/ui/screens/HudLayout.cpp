/*
 * Builds the health bars, the coin counter and the layer for the coin burst. The three builders
 * follow one pattern: create a rect, add the game component to it, build the child widgets and
 * store pointers to them in that component. The counter and the burst are tied together by
 * COUNTER, which places the one and gives the landing point of the other. Flying coins come from a
 * template kept in the resources, not from live objects built here.
 */
#include "content/ui/screens/HudLayout.h"

#include "content/ui/Widgets.h"
#include "content/ui/screens/ScreenStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICoinRush.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIHealth.h"

namespace content {

namespace {

// Canvas units.
constexpr glm::vec2 BAR_SIZE{440, 140};
constexpr float BAR_HEIGHT = 70.0f;
// Width of the frame's rim around the track and fill.
constexpr float BAR_INSET = 9.0f;
constexpr float HEART_SIZE = 104.0f;

// With anchor and pivot both in the top right corner, position is the gap from that corner: 28
// units in and 36 down. BuildCoinRush relies on this.
constexpr RectDef COUNTER{
    .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-28, -36}, .size = {300, 100}};
constexpr float COUNTER_ICON_X = 46.0f; // from the pill's left edge
constexpr float COUNTER_ICON_SIZE = 112.0f;
constexpr float FLYING_COIN_SIZE = 84.0f;

const char* FLYING_COIN_PATH = "Prefabs/UI/FlyingCoin";

} // namespace

// Serves both fighters. def.player mirrors the name, the fill's origin and the heart, while the
// place on screen comes from def.anchorX, so the two have to be changed together.
game::UIHealth& BuildHealthBar(engine::World& world, engine::Transform& canvas, const HealthBarDef& def) {
    engine::SceneObject& root = AddRect(world, canvas, def.name, FULL_RECT);
    auto& bar = root.Add<game::UIHealth>();
    bar.canvasGroup = &root.Add<engine::CanvasGroup>();
    bar.canvasGroup->blocksRaycasts = false; // taps pass to the scene
    bar.player = def.player;
    bar.bot = !def.player;
    bar.defaultY = def.defaultY;

    // On a canvas 1080 wide, anchorX 0.26 puts the centre at 281 and the bar from 61 to 501. The
    // heart is centred on the outer end and reaches 52 units past it, to about 9 from the screen's
    // edge. The opponent's 0.74 gives the mirror image.
    engine::SceneObject& wrapper = AddRect(world, root.GetTransform(), "Wrapper",
                                           {.anchorMin = {def.anchorX, 1},
                                            .anchorMax = {def.anchorX, 1},
                                            .pivot = {0.5f, 1},
                                            .position = {0, def.defaultY},
                                            .size = BAR_SIZE});
    bar.wrapper = wrapper.Get<engine::RectTransform>();
    engine::Transform& w = wrapper.GetTransform();

    // The name over the bar, flush with its inner end (the end away from the heart).
    const float side = def.player ? 1.0f : -1.0f;
    // Long names run on towards the middle of the screen rather than wrap.
    TextDef name = Lettering("", 36);
    // The text is anchored on the heart's side, so an overlong name spills inwards and not off the
    // screen.
    name.alignment = def.player ? engine::TextAnchor::MIDDLE_LEFT : engine::TextAnchor::MIDDLE_RIGHT;
    // The rect is 80 narrower than the 440 wide bar and shifted 40 inwards. For the player it
    // spans 80 to 440, which clears the heart's inner edge at 52; for the opponent it spans 0 to
    // 360.
    bar.nameAndLevel = &AddText(world, w, "NameAndLevel",
                                {.anchorMin = {0, 1},
                                 .anchorMax = {1, 1},
                                 .pivot = {0.5f, 1},
                                 .position = {side * 40, 0},
                                 .size = {-80, 56}},
                                name);
    bar.nameAndLevel->wrap = engine::TextWrap::OVERFLOW;

    // Frame, empty track and the fill, which empties towards the screen's edge.
    engine::Image& frame = AddImage(world, w, "Frame",
                                    {.anchorMin = {0.5f, 1},
                                     .anchorMax = {0.5f, 1},
                                     .pivot = {0.5f, 1},
                                     .position = {0, -62},
                                     .size = {BAR_SIZE.x, BAR_HEIGHT}},
                                    {.color = ScreenStyle::INK,
                                     .shape = engine::Image::Shape::ROUNDED_RECT,
                                     .cornerRadius = BAR_HEIGHT / 2,
                                     .dropShadow = true});
    engine::Transform& f = frame.Object().GetTransform();
    // The negative size shrinks the stretched rect by the inset on all sides, from 440 x 70 to 422
    // x 52.
    const RectDef inside{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-2 * BAR_INSET, -2 * BAR_INSET}};
    // 35 - 9 = 26, half the inner height of 52, so the inner ends stay round and run parallel to
    // the frame's.
    const float innerRadius = BAR_HEIGHT / 2 - BAR_INSET;
    AddImage(world, f, "Track", inside,
             {.color = ScreenStyle::TRACK,
              .shape = engine::Image::Shape::ROUNDED_RECT,
              .cornerRadius = innerRadius});
    // Same rect as the track and added after it, so the track shows where the fill has receded.
    // The origin is the outer end, which is the last part to empty.
    bar.healthbar =
        &AddImage(world, f, "Fill", inside,
                  {.color = def.fillColor,
                   .shape = engine::Image::Shape::ROUNDED_RECT,
                   .cornerRadius = innerRadius,
                   .fillOrigin = def.player ? engine::FillOrigin::LEFT : engine::FillOrigin::RIGHT});
    // A highlight on the upper part of the fill. It covers y 32.5 to 58 of the 70 high frame and
    // so stays below the fill's top edge at 61.
    AddImage(world, f, "Gloss",
             {.anchorMin = {0, 0.55f},
              .anchorMax = {1, 1},
              .position = {0, -BAR_INSET},
              .size = {-4 * BAR_INSET, -6}},
             {.color = {1, 1, 1, 0.18f}, .shape = engine::Image::Shape::ROUNDED_RECT, .cornerRadius = 10});
    // The heart sits on the outer end, over the frame.
    AddImage(world, f, "Heart",
             {.anchorMin = {def.player ? 0.0f : 1.0f, 0.5f},
              .anchorMax = {def.player ? 0.0f : 1.0f, 0.5f},
              .size = {HEART_SIZE, HEART_SIZE}},
             {.sprite = HeartSprite(), .preserveAspect = true});

    root.SetActive(false);
    return bar;
}

game::UICoins& BuildCoinCounter(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& root = AddRect(world, canvas, "UICoins", COUNTER);
    auto& coins = root.Add<game::UICoins>();
    engine::Transform& t = root.GetTransform();
    AddImage(world, t, "Pill", FULL_RECT,
             {.color = ScreenStyle::PANEL, .shape = engine::Image::Shape::ROUNDED_RECT, .cornerRadius = 50});
    // The icon is larger than the pill is high: 112 against 100, centred 46 from the left. It
    // sticks out 10 units on the left and 6 above and below.
    coins.coinIcon = AddImage(world, t, "CoinIcon",
                              {.anchorMin = {0, 0.5f},
                               .anchorMax = {0, 0.5f},
                               .position = {COUNTER_ICON_X, 0},
                               .size = {COUNTER_ICON_SIZE, COUNTER_ICON_SIZE}},
                              {.sprite = CoinSprite(), .preserveAspect = true})
                         .Object()
                         .Get<engine::RectTransform>();
    // The pivot sits on the right edge, so the text area ends 22 units before the pill does. At
    // 170 wide it spans 108 to 278, just past the icon's edge at 102.
    coins.coinCount = &AddText(world, t, "CoinCount",
                               {.anchorMin = {0, 0},
                                .anchorMax = {1, 1},
                                .pivot = {1, 0.5f},
                                .position = {-22, 0},
                                .size = {-130, 0}},
                               Lettering("0", 60));
    return coins;
}

engine::SceneObject* FlyingCoinTemplate(engine::Resources& resources) {
    // Registers the path once; later calls go straight to the load.
    if (!resources.HasTemplate(FLYING_COIN_PATH)) {
        // The builder captures nothing and uses constants of this file, so it can be kept and run
        // after this call has returned.
        resources.RegisterTemplate(FLYING_COIN_PATH, [](engine::SceneObject& root) {
            auto& rect = root.Add<engine::RectTransform>();
            rect.sizeDelta = {FLYING_COIN_SIZE, FLYING_COIN_SIZE};
            auto& image = root.Add<engine::Image>();
            image.sprite = CoinSprite();
            image.preserveAspect = true;
            // Set by hand because the image is added directly here, without ImageDef and its
            // default of false.
            image.raycastTarget = false;
        });
    }
    return resources.LoadTemplate(FLYING_COIN_PATH);
}

game::UICoinRush& BuildCoinRush(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& root = AddRect(world, canvas, "UICoinRush", FULL_RECT);
    auto& rush = root.Add<game::UICoinRush>();
    // The burst pops out of the middle of the screen and slides into the counter's icon.
    const glm::vec2 canvasSize{1080, 1920};
    // The icon's centre measured from the canvas's bottom left corner: x is 1080 - 28 - 300 + 46 =
    // 798 and y is 1920 - 36 - 50 = 1834. The sum holds for this canvas size and for COUNTER's top
    // right anchor and pivot, so it must be reworked if those change.
    const glm::vec2 icon{canvasSize.x + COUNTER.position.x - COUNTER.size.x + COUNTER_ICON_X,
                         canvasSize.y + COUNTER.position.y - COUNTER.size.y * 0.5f};
    rush.startPosition =
        AddRect(world, root.GetTransform(), "StartPosition", {.size = {0, 0}}).Get<engine::RectTransform>();
    // Rects are anchored to the middle by default, so half the canvas is taken off: (798, 1834)
    // becomes (258, 874).
    rush.endPosition = AddRect(world, root.GetTransform(), "EndPosition",
                               {.position = icon - canvasSize * 0.5f, .size = {0, 0}})
                           .Get<engine::RectTransform>();
    rush.coinImage = FlyingCoinTemplate(engine::Engine::Current().resources);
    return rush;
}

} // namespace content
